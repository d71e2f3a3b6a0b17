/*
 * Runs a confirmation through the dialog manager and records how it ended. Ask starts AskAndWait
 * as a sequence of this component; while it waits, the manager writes the answer through SetOk and
 * SetCancel, so both flags are settled before the count goes up.
 */
#include "game/ui/DialogAsker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ui/DialogManager.h"

namespace game {

BRIMBLE_COMPONENT(DialogAsker);

void DialogAsker::Describe(engine::Fields<DialogAsker>& f) {
    f.Public("question", &DialogAsker::question)
        .Public("askOnStart", &DialogAsker::askOnStart)
        .Public("ok", &DialogAsker::ok)
        .Public("cancel", &DialogAsker::cancel)
        .Public("answers", &DialogAsker::answers)
        .Method("Ask", &DialogAsker::Ask);
}

void DialogAsker::Start() {
    if (askOnStart) Ask();
}

void DialogAsker::Ask() {
    // During shutdown there is no manager, and nothing is asked.
    if (DialogManager* dialogs = DialogManager::inst()) StartSequence(AskAndWait(*dialogs));
}

engine::Sequence DialogAsker::AskAndWait(DialogManager& dialogs) {
    co_await dialogs.ShowConfirmation(question, *this);
    ++answers;
    engine::Log::Info("DialogAsker \"" + gameObject().path() + "\": " +
                      (ok       ? "OK"
                       : cancel ? "Cancel"
                                : "no answer"));
}

} // namespace game
