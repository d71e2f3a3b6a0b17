#pragma once
// ShopDialogBridge: the gold shop's questions and messages (ShopQuestion, owned by the economy
// folder below) put through DialogManager. It sits on the shop's template and registers with its
// world's ShopDialogs when made.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/economy/ShopQuestion.h"
#include "game/ui/IDialogReturn.h"

namespace game {

class ShopDialogBridge : public engine::Behaviour, public ShopQuestion, public IDialogReturn {
public:
    void Ask(std::string text, std::function<void()> onOk, std::function<void()> onCancel) override;
    void ShowInfo(std::string text) override;
    void ShowError(std::string text) override;

    void SetOk(bool value) override { ok_ = value; }
    void SetCancel(bool value) override { cancel_ = value; }

    void Awake() override;

private:
    engine::Sequence AskAndWait(std::string text, std::function<void()> onOk, std::function<void()> onCancel);

    bool ok_ = false;
    bool cancel_ = false;
};

} // namespace game
