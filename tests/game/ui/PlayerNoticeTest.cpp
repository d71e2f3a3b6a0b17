// The on-screen notice: one per world, over every scene, until its OK button is clicked.
#include "TestWorld.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PlayerNotice.h"

#include <gtest/gtest.h>

#include <vector>

using game::PlayerNotice;

TEST(PlayerNotice, StaysOverSceneLoadsWithTheLatestMessageUntilOkIsClicked) {
    testing_support::TestWorld t;
    PlayerNotice& notice = PlayerNotice::Show(t.world(), "first");
    t.Frames(1);
    EXPECT_TRUE(t.log().Contains("notice to the player: first"));

    EXPECT_EQ(&PlayerNotice::Show(t.world(), "second"), &notice) << "one notice per world";
    std::vector<PlayerNotice*> all;
    t.world().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
    ASSERT_NE(notice.messageText.get(), nullptr);
    EXPECT_EQ(notice.messageText->text, "second");

    t.LoadScene("ui_sample");
    t.Frames(1);
    ASSERT_EQ(t.world().FindObjectOfType<PlayerNotice>(true), &notice);
    EXPECT_TRUE(notice.shown());

    auto* ok = notice.gameObject().GetComponentInChildren<engine::Button>();
    ASSERT_NE(ok, nullptr);
    ok->OnPointerClick();
    EXPECT_FALSE(notice.shown());
    PlayerNotice::Show(t.world(), "third");
    EXPECT_TRUE(notice.shown()) << "a new message shows it again";
}
