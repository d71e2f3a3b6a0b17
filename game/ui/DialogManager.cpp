/*
 * Opens, waits on and closes the three dialogs. The buttons only set the shared flags ok and
 * cancel; a running sequence looks at them once a frame, and closes the dialog when it finds its
 * answer. PreStart and PostStart bracket each showing and keep visibility, position, touch input
 * and open_ in step. A count of living sequences tells a button press whether somebody will still
 * close the dialog or whether the press has to do it.
 */
#include "game/ui/DialogManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalSettings.h"
#include "game/core/Singleton.h"
#include "game/save/Data.h"
#include "game/ui/IDialogReturn.h"

namespace game {

BRIMBLE_COMPONENT(DialogManager);

// Tied to the sequence's lifetime rather than to its last line, so the count also drops when a
// sequence is destroyed in the middle of its wait. Copying is barred because a copy would lower
// the count twice for one raise.
class DialogManager::Waiting {
public:
    explicit Waiting(DialogManager& manager) : manager_(manager) { ++manager.waiting_; }
    ~Waiting() {
        // the manager may be gone first (a scene teardown removes objects before sequences)
        if (DialogManager* m = manager_.get()) --m->waiting_;
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    engine::Ref<DialogManager> manager_;
};

void DialogManager::Describe(engine::Fields<DialogManager>& f) {
    f.Public("confirmationDialog", &DialogManager::confirmationDialog)
        .Public("infoDialog", &DialogManager::infoDialog)
        .Public("errorDialog", &DialogManager::errorDialog)
        .Public("confirmationDialogText", &DialogManager::confirmationDialogText)
        .Public("infoDialogText", &DialogManager::infoDialogText)
        .Public("errorDialogText", &DialogManager::errorDialogText)
        .Public("keyedTexts", &DialogManager::keyedTexts)
        .Public("hidePos", &DialogManager::hidePos)
        .Public("ok", &DialogManager::ok)
        .Public("cancel", &DialogManager::cancel)
        .Method("ShowInfo", &DialogManager::ShowInfo)
        .Method("ShowError", &DialogManager::ShowError)
        .Method("OKPressed", &DialogManager::OKPressed)
        .Method("CancelPressed", &DialogManager::CancelPressed);
}

DialogManager* DialogManager::inst() {
    if (GlobalSettings::isShuttingDown) return nullptr;
    return Singleton<DialogManager>::Get("DialogManager");
}

void DialogManager::Awake() {
    // An instance that fails to register stops here, before it touches its texts or position.
    if (!Singleton<DialogManager>::Register(*this)) return;
    input_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (!input_) {
        engine::Log::Error(
            "DialogManager \"" + gameObject().path() +
                "\": no CanvasGroup beside the dialog canvas; one is added to switch its touch "
                "input",
            &gameObject());
        input_ = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    // Runs once per instance: it overwrites each key with its text, so a second pass would look up
    // the translated text as if it were a key.
    TranslateKeyedTexts();
    // Comes after input_ is set, because SetTouchInput does nothing without a group and the parked
    // dialog would keep its touch settings from the template.
    PostStart();
}

void DialogManager::OnDestroy() {
    Singleton<DialogManager>::Unregister(*this);
}

void DialogManager::TranslateKeyedTexts() {
    for (const engine::Ref<engine::Text>& ref : keyedTexts) {
        engine::Text* text = ref.get();
        if (!text) continue;
        text->text = Data::TextOrKey(text->text, &text->gameObject());
    }
}

void DialogManager::HideAll() {
    for (const engine::Ref<engine::Object>* dialog : {&confirmationDialog, &infoDialog, &errorDialog})
        if (engine::Object* o = dialog->get()) o->SetActive(false);
}

void DialogManager::SetTouchInput(bool on) {
    if (engine::CanvasGroup* group = input_.get()) {
        group->blocksRaycasts = on;
        group->interactable = on;
    }
}

void DialogManager::PreStart() {
    HideAll();
    // An OK left over from the last dialog would otherwise close the new one on its first check.
    ok = false;
    cancel = false;
    transform().SetPosition({0, 0, 0});
    SetTouchInput(true);
    open_ = true;
}

// Leaves ok and cancel as they are, so another sequence still waiting can see the same press.
void DialogManager::PostStart() {
    HideAll();
    transform().SetPosition(hidePos);
    SetTouchInput(false);
    open_ = false;
}

void DialogManager::ShowText(const engine::Ref<engine::Text>& text, const char* field, std::string message) {
    if (engine::Text* t = text.get()) {
        // The message is moved only on the path that returns, so the error line below can still
        // quote it.
        t->text = std::move(message);
        return;
    }
    engine::Log::Error("DialogManager \"" + gameObject().path() + "\": " + field +
                           " is not set on the template; the message \"" + message + "\" is not shown",
                       &gameObject());
}

void DialogManager::Show(const engine::Ref<engine::Object>& dialog, const char* field) {
    if (engine::Object* o = dialog.get()) {
        o->SetActive(true);
        return;
    }
    engine::Log::Error("DialogManager \"" + gameObject().path() + "\": " + field +
                           " is not set on the template; only OK on another dialog closes it",
                       &gameObject());
}

engine::Sequence DialogManager::ShowConfirmation(std::string text, IDialogReturn& ret) {
    // weak: the asker may go while the question is open, and then hears nothing
    auto* askerComponent = dynamic_cast<engine::Component*>(&ret);
    engine::Ref<engine::Component> asker(askerComponent);
    auto tell = [&](void (IDialogReturn::*set)(bool), bool value) {
        // An asker that is not a component cannot be seen to go away and is told regardless, so
        // its owner must keep it alive until the sequence ends.
        if (!askerComponent || asker) (ret.*set)(value);
    };
    // The sequence belongs to the asker, so the manager can be destroyed during the wait. The loop
    // tests self on each pass before it reads ok and cancel, which live in the manager.
    engine::Ref<DialogManager> self(*this);
    Waiting waiting(*this);

    PreStart();
    tell(&IDialogReturn::SetOk, false);
    tell(&IDialogReturn::SetCancel, false);
    ShowText(confirmationDialogText, "confirmationDialogText", std::move(text));
    Show(confirmationDialog, "confirmationDialog");
    while (self) {
        if (ok) {
            tell(&IDialogReturn::SetOk, true);
            break;
        }
        if (cancel) {
            tell(&IDialogReturn::SetCancel, true);
            break;
        }
        co_await engine::NextFrame();
    }
    if (self) PostStart();
}

void DialogManager::ShowInfo(std::string text) {
    ShowText(infoDialogText, "infoDialogText", std::move(text));
    StartSequence(ShowDialog(infoDialog));
}

void DialogManager::ShowError(std::string text) {
    ShowText(errorDialogText, "errorDialogText", std::move(text));
    StartSequence(ShowDialog(errorDialog));
}

engine::Sequence DialogManager::ShowDialog(engine::Ref<engine::Object> dialog) {
    Waiting waiting(*this);
    PreStart();
    // The name serves the error line only; a dialog other than infoDialog is reported as
    // errorDialog.
    Show(dialog, dialog == infoDialog ? "infoDialog" : "errorDialog");
    while (!ok) co_await engine::NextFrame();
    PostStart();
}

void DialogManager::OKPressed() {
    ok = true;
    CloseWhenNobodyWaits();
}

void DialogManager::CancelPressed() {
    cancel = true;
    CloseWhenNobodyWaits();
}

void DialogManager::CloseWhenNobodyWaits() {
    // a confirmation whose asker was removed has no sequence left to close it
    if (open_ && waiting_ == 0) PostStart();
}

} // namespace game
