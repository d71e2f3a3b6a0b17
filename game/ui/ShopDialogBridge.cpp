/*
 * Turns the shop's callbacks into a sequence that waits for the dialog. Ask starts AskAndWait,
 * which passes this object to DialogManager as the receiver of the answer and then picks a
 * callback from ok_ and cancel_.
 */
#include "game/ui/ShopDialogBridge.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/DialogManager.h"

namespace game {

BRIMBLE_COMPONENT(ShopDialogBridge);

void ShopDialogBridge::Awake() {
    ShopDialogs::Of(world()).Register(*this);
}

void ShopDialogBridge::Ask(std::string text, std::function<void()> onOk, std::function<void()> onCancel) {
    StartSequence(AskAndWait(std::move(text), std::move(onOk), std::move(onCancel)));
}

// The parameters are taken by value so that they live in the sequence itself, which can go on
// after Ask has returned.
engine::Sequence ShopDialogBridge::AskAndWait(std::string text, std::function<void()> onOk,
                                              std::function<void()> onCancel) {
    DialogManager* dialogs = DialogManager::inst();
    if (!dialogs) { // quitting: nobody to ask, so nothing is bought
        onCancel();
        co_return;
    }
    co_await dialogs->ShowConfirmation(std::move(text), *this);
    // OK wins if both flags are set; with neither, no callback runs.
    if (ok_)
        onOk();
    else if (cancel_)
        onCancel();
}

void ShopDialogBridge::ShowInfo(std::string text) {
    if (DialogManager* dialogs = DialogManager::inst()) dialogs->ShowInfo(std::move(text));
}

void ShopDialogBridge::ShowError(std::string text) {
    if (DialogManager* dialogs = DialogManager::inst()) dialogs->ShowError(std::move(text));
}

} // namespace game
