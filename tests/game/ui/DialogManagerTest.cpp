// The dialogs: one shown at a time at the origin taking touches, parked far away with touches off
// otherwise; a confirmation tells its asker the answer once; the world keeps running behind them.
#include "TestWorld.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalSettings.h"
#include "game/core/Singleton.h"
#include "game/ui/DialogManager.h"
#include "game/ui/IDialogReturn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::DialogManager;

namespace {

// An asker that records every call the dialog makes, and whether its question has ended.
struct Asker : engine::Behaviour, game::IDialogReturn {
    // Kept in call order, so a test can see repeated or misplaced reports that the two flags alone
    // would hide.
    std::vector<std::string> calls;
    bool ok = false, cancel = false;
    // Goes up only once the awaited confirmation has returned, so 0 means that the question is
    // still waiting.
    int ended = 0;
    void SetOk(bool v) override {
        ok = v;
        calls.push_back(v ? "SetOk(true)" : "SetOk(false)");
    }
    void SetCancel(bool v) override {
        cancel = v;
        calls.push_back(v ? "SetCancel(true)" : "SetCancel(false)");
    }
    // The sequence belongs to this component, so destroying the asker's object also ends its wait.
    // It runs up to its first wait at once, which is why the dialog is already open when Ask
    // returns.
    void Ask(DialogManager& d, std::string text) { StartSequence(Run(d, std::move(text))); }
    // The text is taken by value because the sequence outlives the call that started it. The
    // manager is held by reference and must stay alive until the answer.
    engine::Sequence Run(DialogManager& d, std::string text) {
        co_await d.ShowConfirmation(std::move(text), *this);
        ++ended;
    }
};
BRIMBLE_COMPONENT_NAMED(Asker, "DialogManagerTestAsker");

// Compared exactly with the manager's position, so it has to match the place where the manager
// parks itself.
const engine::Vec3 PARKED{66666, 666666, 0};

struct Dialogs {
    testing_support::TestWorld t;
    DialogManager* d = nullptr;

    // The world is declared before the pointer and so exists when inst() makes the manager in it.
    // The frame afterwards lets the new manager start before a test looks at it.
    Dialogs() {
        d = DialogManager::inst();
        t.Frames(1);
    }
    Asker& NewAsker(const char* name = "Shop") { return t.world().CreateObject(name).AddComponent<Asker>(); }
    // Both flags have to be on, and a manager without a canvas group counts as taking no touches.
    bool TakesTouches() const {
        auto* group = d->gameObject().GetComponent<engine::CanvasGroup>();
        return group && group->blocksRaycasts && group->interactable;
    }
    // Asks for every sign of a closed dialog at once, so one that is only half put away, for
    // example moved but still taking touches, doesn't count as parked.
    bool Parked() const {
        return !d->open() && d->transform().position() == PARKED && !TakesTouches() &&
               !d->confirmationDialog->activeSelf() && !d->infoDialog->activeSelf() &&
               !d->errorDialog->activeSelf();
    }
    // Checks only the given dialog. Where another one must have gone away, the test has to check
    // that itself.
    bool OpenOn(const engine::Ref<engine::Object>& dialog) const {
        return d->open() && d->transform().position() == engine::Vec3{0, 0, 0} && TakesTouches() &&
               dialog->activeSelf();
    }
    // Clicks the middle of a dialog's button as a finger would.
    void Click(const engine::Ref<engine::Object>& dialog, const char* button) {
        engine::Object* b = dialog->transform().Find(button);
        ASSERT_NE(b, nullptr) << button;
        // The click goes through the event system at the centre of the button, so it works only if
        // the dialog is on screen and takes touches. A rectangle at x 100 with width 40 is clicked
        // at x 120.
        engine::Rect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
        t.world().GetService<engine::EventSystem>().Click({r.x + r.width / 2, r.y + r.height / 2});
    }
};

} // namespace

TEST(DialogManager, IsParkedWithTouchesOffUntilShownAndTheWorldKeepsRunningBehindIt) {
    Dialogs s;
    ASSERT_NE(s.d, nullptr);
    EXPECT_TRUE(s.Parked());
    EXPECT_EQ(
        s.d->confirmationDialog->transform().Find("Cancel")->GetComponentInChildren<engine::Text>(true)->text,
        "Cancel")
        << "labels come from the text database";

    s.d->ShowInfo("Three carrots to go!");
    EXPECT_TRUE(s.OpenOn(s.d->infoDialog)) << "shown at once";
    EXPECT_EQ(s.d->infoDialogText->text, "Three carrots to go!");
    float before = engine::Time::time();
    // Thirty frames are half a second of game time. Had the dialog paused the game, the clock
    // would have stood still.
    s.t.Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NEAR(engine::Time::time() - before, 0.5f, 0.02f);

    // Calls the handler directly, then gives it two frames to act, so a dialog that closed a
    // little late would be noticed as well.
    s.d->CancelPressed();
    s.t.Frames(2);
    EXPECT_TRUE(s.OpenOn(s.d->infoDialog)) << "Cancel does not close an information dialog";
    s.Click(s.d->infoDialog, "OK");
    s.t.Frames(1);
    EXPECT_TRUE(s.Parked());
}

TEST(DialogManager, AConfirmationTellsItsAskerTheAnswerOnce) {
    struct Case {
        const char* name;
        bool pressOk, pressCancel;
        std::vector<std::string> calls;
    };
    // The asker first has both answers reset to false, then hears exactly one true. The reset
    // matters for an asker that asks again, since its flags may still hold the previous answer.
    const Case cases[] = {
        {"OK", true, false, {"SetOk(false)", "SetCancel(false)", "SetOk(true)"}},
        {"Cancel", false, true, {"SetOk(false)", "SetCancel(false)", "SetCancel(true)"}},
        {"both in one frame: OK wins", true, true, {"SetOk(false)", "SetCancel(false)", "SetOk(true)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs s;
        Asker& asker = s.NewAsker();
        asker.Ask(*s.d, "Buy the red skin for 300 gold?");
        EXPECT_TRUE(s.OpenOn(s.d->confirmationDialog));
        EXPECT_EQ(s.d->confirmationDialogText->text, "Buy the red skin for 300 gold?");
        s.t.Frames(3);
        EXPECT_EQ(asker.ended, 0) << "waits for a press";
        // Cancel is clicked before OK with no frame between them. OK therefore wins by rule and
        // not because it came first.
        if (c.pressCancel) s.Click(s.d->confirmationDialog, "Cancel");
        if (c.pressOk) s.Click(s.d->confirmationDialog, "OK");
        // More frames than the answer needs, so that a report repeated on a later frame would show
        // up in the calls.
        s.t.Frames(5);
        EXPECT_EQ(asker.calls, c.calls);
        EXPECT_EQ(asker.ok, c.pressOk);
        EXPECT_EQ(asker.ended, 1);
        EXPECT_TRUE(s.Parked());
    }
}

TEST(DialogManager, ADialogOpenedOverAnotherReplacesItAndOneOkEndsBoth) {
    struct Case {
        const char* name;
        bool confirmationFirst; // else an information dialog is open first
    };
    for (const Case& c :
         {Case{"confirmation, then error", true}, Case{"information, then confirmation", false}}) {
        SCOPED_TRACE(c.name);
        Dialogs s;
        Asker& asker = s.NewAsker();
        if (c.confirmationFirst)
            asker.Ask(*s.d, "Buy three beans?");
        else
            s.d->ShowInfo("Welcome back");
        s.t.Frames(1);
        // Leaves the OK flag raised with no frame to read it. If the next dialog didn't clear it,
        // that dialog would close by itself on a press meant for the first one.
        s.d->OKPressed(); // pressed, but a new dialog opens before anyone looks
        if (c.confirmationFirst)
            s.d->ShowError("Not enough gold");
        else
            asker.Ask(*s.d, "Buy three beans?");
        const engine::Ref<engine::Object>& second =
            c.confirmationFirst ? s.d->errorDialog : s.d->confirmationDialog;
        const engine::Ref<engine::Object>& first =
            c.confirmationFirst ? s.d->confirmationDialog : s.d->infoDialog;
        EXPECT_FALSE(s.d->ok) << "the new dialog clears the shared flags";
        // Gives a leftover press two frames to take effect. The asker must still be waiting
        // afterwards, even when its own dialog has been replaced.
        s.t.Frames(2);
        EXPECT_TRUE(s.OpenOn(second));
        EXPECT_FALSE(first->activeSelf());
        EXPECT_EQ(asker.ended, 0);

        // The dialogs share one set of flags, so this single press ends both the wait on top and
        // the one beneath it.
        s.d->OKPressed();
        s.t.Frames(1);
        EXPECT_TRUE(s.Parked());
        EXPECT_EQ(asker.ended, 1);
        EXPECT_TRUE(asker.ok) << "the confirmation reports OK, whichever dialog was on top";
        s.t.Frames(2);
        // Two resets and one SetOk(true). A fourth call would mean that the replaced question had
        // been answered twice.
        EXPECT_EQ(asker.calls.size(), 3u);
    }
}

TEST(DialogManager, AnAskerRemovedBeforeAnsweringHearsNothingAndTheNextPressCloses) {
    for (bool withCancel : {false, true}) {
        SCOPED_TRACE(withCancel ? "Cancel" : "OK");
        Dialogs s;
        Asker& asker = s.NewAsker();
        asker.Ask(*s.d, "Buy a cake?");
        // Takes the asker away in the middle of its wait. The dialog stays up with nobody waiting
        // for the answer, so the press below has to close it without calling the destroyed object.
        s.t.world().Destroy(asker.gameObject());
        s.t.Frames(2);
        EXPECT_TRUE(s.OpenOn(s.d->confirmationDialog)) << "the player still sees the question";
        if (withCancel)
            s.d->CancelPressed();
        else
            s.d->OKPressed();
        s.t.Frames(1);
        EXPECT_TRUE(s.Parked());
    }
}

TEST(DialogManager, NoneWhileShuttingDown) {
    testing_support::TestWorld t;
    // Set after the world exists, so a null result comes from the flag and not from a missing
    // world.
    game::GlobalSettings::isShuttingDown = true;
    EXPECT_EQ(DialogManager::inst(), nullptr);
    EXPECT_EQ(game::Singleton<DialogManager>::Current(), nullptr) << "nothing made";
    EXPECT_EQ(t.world().FindObjectOfType<DialogManager>(true), nullptr);
}

TEST(DialogManager, ALabelWhoseKeyIsMissingShowsTheKeyWithOneErrorLine) {
    testing_support::TestWorld t;
    // Each label holds its own key as its text, and keyedTexts refers to the labels by id. The
    // manager replaces "DialogOk" with "OK" and leaves the unknown key standing.
    t.AddScene(R"({"objects": [{"name": "Dialogs", "components": [{"type": "CanvasGroup"},
                     {"type": "DialogManager", "fields": {"keyedTexts": ["@ok", "@gone"]}}], "children": [
                     {"name": "OK", "id": "ok", "components": [{"type": "Text", "fields": {"text": "DialogOk"}}]},
                     {"name": "Gone", "id": "gone", "components": [{"type": "Text", "fields": {"text": "NoSuchDialogKey"}}]}]}]})");
    t.Frames(1);
    auto* d = game::Singleton<DialogManager>::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->keyedTexts[0]->text, "OK");
    EXPECT_EQ(d->keyedTexts[1]->text, "NoSuchDialogKey");
    EXPECT_EQ(t.log().Count("Text not found! Key:<NoSuchDialogKey>"), 1);
    int errors = 0;
    // Counts the error lines of every kind. Together with the check above, this shows that the
    // missing key's message is the only error.
    for (const engine::LogLine& line : t.log().lines()) errors += line.kind == engine::LogKind::Error;
    EXPECT_EQ(errors, 1);
}
