#pragma once
// DialogManager: the one place that shows the player a message or, for a purchase, asks a
// yes-or-no question; a run-long singleton made from the template "DialogManager". It holds three
// prepared dialogs: a confirmation (OK and Cancel), an information and an error dialog (OK).
//
// Dialogs neither pause the game nor change the time scale: the world keeps running behind them.
// While one is shown the dialog object sits at the origin, its canvas taking touches; while none
// is, the object is parked at hidePos with its touch input off (the template's CanvasGroup).
//
// The game opens one dialog at a time, so the flags ok and cancel are shared by all three. A
// dialog opened while another is open hides it and clears the flags; the earlier one keeps
// waiting and ends with the new one on the next OK (an earlier confirmation then reports OK to
// its own asker too).
//
// Folders below this one show a message by name: the singleton of type "DialogManager" made from
// the template "DialogManager" (SingletonByName), called with engine::CallMethod "ShowInfo" or
// "ShowError" and the text.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Object;
class Text;
} // namespace engine

namespace game {

class IDialogReturn;

class DialogManager : public engine::Behaviour {
public:
    engine::Ref<engine::Object> confirmationDialog; // set on the template
    engine::Ref<engine::Object> infoDialog;
    engine::Ref<engine::Object> errorDialog;
    engine::Ref<engine::Text> confirmationDialogText; // each dialog's message
    engine::Ref<engine::Text> infoDialogText;
    engine::Ref<engine::Text> errorDialogText;
    // The template's labels and titles whose text is a key of "TextDB": they show that key's text
    // (a missing key shows the key itself, with the database's error line).
    std::vector<engine::Ref<engine::Text>> keyedTexts;
    engine::Vec3 hidePos{66666, 666666, 0}; // where the dialog object waits while none is shown
    bool ok = false;                        // OK pressed since the current dialog opened
    bool cancel = false;                    // Cancel pressed since the current dialog opened

    // The registered instance, made from the template "DialogManager" on first use; none, and
    // nothing made, while the application is shutting down.
    static DialogManager* inst();

    // Run by the asker (co_await, or StartSequence on itself): shows text with OK and Cancel and
    // ends when one is pressed, after telling ret the answer (OK wins a tie). The asker then reads
    // its own flags. An asker that is a component and is removed meanwhile hears nothing; a dialog
    // whose askers are all gone closes on the next press of either button.
    engine::Sequence ShowConfirmation(std::string text, IDialogReturn& ret);
    // Show text in the information or error dialog, which runs by itself until OK is pressed; the
    // caller goes on at once.
    void ShowInfo(std::string text);
    void ShowError(std::string text);
    // Shows one dialog object until OK is pressed; Cancel does not close it.
    engine::Sequence ShowDialog(engine::Ref<engine::Object> dialog);

    void OKPressed();     // bound to the OK buttons of all three dialogs
    void CancelPressed(); // bound to the confirmation's Cancel button

    // Opening: hides the dialogs, clears the flags, comes to the origin and takes touches.
    void PreStart();
    // Closing: hides the dialogs, parks at hidePos and lets touches through.
    void PostStart();
    // Whether a dialog is on screen.
    bool open() const { return open_; }

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<DialogManager>& f);

private:
    // Counts a running dialog sequence for as long as it lives.
    class Waiting;

    void HideAll();
    void SetTouchInput(bool on);
    void ShowText(const engine::Ref<engine::Text>& text, const char* field, std::string message);
    void Show(const engine::Ref<engine::Object>& dialog, const char* field);
    void TranslateKeyedTexts();
    void CloseWhenNobodyWaits();

    engine::Ref<engine::CanvasGroup> input_;
    int waiting_ = 0; // dialog sequences still waiting for a press
    bool open_ = false;
};

} // namespace game
