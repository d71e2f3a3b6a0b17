#pragma once
// IDialogReturn: what an object that asks a yes-or-no question through
// DialogManager::ShowConfirmation implements to hear the answer. The dialog clears both flags
// when it opens (SetOk(false), then SetCancel(false)) and sets the one chosen when it closes.
namespace game {

class IDialogReturn {
public:
    virtual void SetOk(bool value) = 0;     // whether OK was chosen
    virtual void SetCancel(bool value) = 0; // whether Cancel was chosen

protected:
    ~IDialogReturn() = default; // never deleted through the interface
};

} // namespace game
