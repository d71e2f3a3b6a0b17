#pragma once
// DialogAsker: asks the player a yes-or-no question through the confirmation dialog when its
// Ask is called (by name: a test room's script, the runner's `call`), or on its first frame with
// askOnStart, and keeps what the dialog told it. It stands where a real asker (a purchase) will, so a run can
// check the answers.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/ui/IDialogReturn.h"

#include <string>

namespace game {

class DialogManager;

class DialogAsker : public engine::Behaviour, public IDialogReturn {
public:
    std::string question = "Are you sure?";
    bool askOnStart = false;
    bool ok = false;     // as the dialog last set it
    bool cancel = false; // as the dialog last set it
    int answers = 0;     // confirmations that have ended for this asker

    void Ask();
    void SetOk(bool value) override { ok = value; }
    void SetCancel(bool value) override { cancel = value; }

    void Start() override;

    static void Describe(engine::Fields<DialogAsker>& f);

private:
    engine::Sequence AskAndWait(DialogManager& dialogs);
};

} // namespace game
