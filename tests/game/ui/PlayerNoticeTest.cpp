// The notice to the player: an error dialog over every scene until its OK button is clicked, with
// the message in the log.
#include "TestWorld.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/Singleton.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PlayerNotice.h"

#include <gtest/gtest.h>

#include <vector>

using game::DialogManager;
using game::PlayerNotice;

TEST(PlayerNotice, StaysOverSceneLoadsWithTheLatestMessageUntilOkIsClicked) {
    testing_support::TestWorld t;
    // The reference is kept to compare with the one the second call returns.
    PlayerNotice& notice = PlayerNotice::Show(t.world(), "first");
    t.Frames(1);
    EXPECT_TRUE(t.log().Contains("notice to the player: first"));
    DialogManager* dialogs = game::Singleton<DialogManager>::Current();
    ASSERT_NE(dialogs, nullptr) << "shown through the dialogs";
    ASSERT_NE(dialogs->errorDialog.get(), nullptr);
    EXPECT_TRUE(dialogs->errorDialog->activeSelf());
    EXPECT_EQ(dialogs->errorDialogText->text, "first");

    EXPECT_EQ(&PlayerNotice::Show(t.world(), "second"), &notice) << "one notice per world";
    std::vector<PlayerNotice*> all;
    // Inactive notices are counted too, so a hidden second one would be noticed.
    t.world().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
    // The new text is there at once, without a frame in between.
    EXPECT_EQ(dialogs->errorDialogText->text, "second");
    EXPECT_TRUE(t.log().Contains("notice to the player: second"));

    t.LoadScene("ui_sample");
    t.Frames(1);
    // The dialogs must outlive the scene they were created in. This is asserted before the old
    // pointer is used again.
    ASSERT_EQ(game::Singleton<DialogManager>::Current(), dialogs);
    EXPECT_TRUE(dialogs->open());
    EXPECT_TRUE(dialogs->errorDialog->activeSelf());

    auto* ok = dialogs->errorDialog->GetComponentInChildren<engine::Button>();
    ASSERT_NE(ok, nullptr);
    // Clicks the button directly, without going through a screen position.
    ok->OnPointerClick();
    t.Frames(1);
    EXPECT_FALSE(dialogs->open());
    EXPECT_FALSE(dialogs->errorDialog->activeSelf());
    // OK only hides the dialog; the same dialog manager opens again with the new text.
    PlayerNotice::Show(t.world(), "third");
    EXPECT_TRUE(dialogs->open()) << "a new message shows it again";
    EXPECT_EQ(dialogs->errorDialogText->text, "third");
}
