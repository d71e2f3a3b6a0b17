// The end of a level: entering the exit freezes the camera, running on finishes the level once,
// the stars and their gold are decided and saved with the unlock rules, the results screen counts
// up, its buttons go where the recipe says, and the out-of-level zone below the level.
#include "game/ui/EndGame.h"
#include "../player/PlayerFixture.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/SpecialItemPurchaser.h"
#include "game/player/FollowTarget.h"
#include "game/player/Parallax.h"
#include "game/progress/ScoreKeeping.h"
#include "game/save/Data.h"
#include "game/ui/DialogManager.h"
#include "game/ui/EndGameCanvas.h"
#include "game/ui/MenuTrace.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

using engine::Key;
using game::Data;
using game::EndGame;
using game::EndGameCanvas;
using Phase = game::EndGameCanvas::Phase;

namespace {

// Level `level` in small: ground from -20 to 20, the character at 0, the exit at 5, a following
// camera and a background scroller.
struct ExitLevel : player_test::PlayerLevel {
    // These point at objects owned by the world. After a test has loaded another scene they may no
    // longer be used, which is why such tests then read only the world.
    EndGame* exit = nullptr;
    EndGameCanvas* screen = nullptr;
    game::ScoreKeeping* score = nullptr;
    game::FollowTarget* follow = nullptr;
    game::Parallax* parallax = nullptr;

    // The extra objects and the level's own are joined as pieces of one JSON list, so every piece
    // has to end with a comma.
    explicit ExitLevel(int level, const std::string& extra = "") : PlayerLevel(extra + Objects(level)) {
        t.world().sceneBuildIndex = level;
        // The name has no leading zero, while loaded scenes are called "Level05", for example. A
        // change of scene can therefore be told by comparing names.
        t.world().sceneName = "Level" + std::to_string(level);
        Data::SetLevelUnlocked(level);
        t.Frames(1);
        exit = t.world().FindObjectOfType<EndGame>();
        screen = t.world().FindObjectOfType<EndGameCanvas>(true);
        score = pc->gameObject().GetComponent<game::ScoreKeeping>();
        follow = t.world().FindObjectOfType<game::FollowTarget>();
        parallax = t.world().FindObjectOfType<game::Parallax>();
    }
    static std::string Objects(int) {
        return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
                   "components": [{"type": "Camera"}, {"type": "FollowTarget"}]},
                  {"name": "Parallax", "components": [{"type": "Parallax"}]},
                  {"template": "EndGame", "name": "Exit", "position": [5, 0]},)";
    }
    // Runs right until the end sequence starts (at most 5 s).
    void RunToTheEnd() {
        t.input().SetKey(Key::Right, true);
        // Gives up quietly after 300 frames, so a test that needs the end has to check finished
        // itself.
        for (int i = 0; i < 300 && !exit->finished; ++i) t.Frames(1);
        t.input().SetKey(Key::Right, false);
    }
    // Waits for at most 600 frames and reports nothing when they run out, so the caller checks the
    // phase afterwards.
    void UntilDone() {
        for (int i = 0; i < 600 && screen->phase() != Phase::Done; ++i) t.Frames(1);
    }
};

} // namespace

// The three stars stand for all carrots, all lives and all secret ingredients, in that order. Each
// case sets these up, runs out of the level and then checks the coins, the result and the save.
TEST(EndGame, StarsPayTheirGoldOnceAndAreSavedWithTheLevel) {
    struct Case {
        const char* name;
        int level;
        bool allCarrots, allIngredients;
        int lives;
        bool storedBefore[3];
        int apples, applePrice;
        bool stars[3];
        int paid;
    };
    // The stars of level 2 pay 35, 15 and 50, those of levels 16 and 17 pay 50, 25 and 75, and a
    // star stored before pays nothing. Held apples are added at the current price, so the last
    // case makes 25 + 75 + 2 * 10 = 120.
    const Case cases[] = {
        {"three new stars, tutorial level", 2, true, true, 3, {}, 0, 10, {true, true, true}, 35 + 15 + 50},
        {"three new stars, level 16 on", 17, true, true, 3, {}, 0, 10, {true, true, true}, 50 + 25 + 75},
        // a second finish with the same stars: only the held apple, at the daily offer's price
        {"same stars again", 2, true, false, 3, {true, true, false}, 1, 12, {true, true, false}, 12},
        {"a replay adds star 3", 17, true, true, 3, {true, true, false}, 0, 10, {true, true, true}, 75},
        {"two lives of three: no second star", 2, true, false, 2, {}, 0, 10, {true, false, false}, 35},
        {"carrots missing: no first star", 16, false, true, 3, {}, 2, 10, {false, true, true}, 25 + 75 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitLevel l(c.level);
        Data::SetLevelStarBatch(c.level, c.storedBefore[0], c.storedBefore[1], c.storedBefore[2]);
        Data::SetCoinCount(40);
        // The character picks up no carrots on the way, so a maximum of 5 is enough to withhold
        // the first star.
        if (!c.allCarrots) l.score->maxCarrots = 5;
        if (c.allIngredients) l.score->secretIngredients = {1, 2, 3};
        l.pc->SetLives(c.lives);
        l.pc->gameObject().GetComponent<game::PlayerInventory>()->numApples = c.apples;
        game::SpecialItemPurchaser::Instance()->applePrice = c.applePrice;

        l.RunToTheEnd();
        ASSERT_TRUE(l.exit->finished);
        EXPECT_EQ(Data::GetCoinCount(), 40) << "paid only after the pause";
        // The stars are decided on finishing, but the gold comes after a pause. 1.6 s is long
        // enough to be past it.
        l.t.Seconds(1.6f);
        EXPECT_EQ(l.exit->coinsPaid(), c.paid);
        EXPECT_EQ(Data::GetCoinCount(), 40 + c.paid);
        const game::CoinsAndStars& r = l.exit->result();
        EXPECT_EQ((std::array{r.firstStar, r.secondStar, r.thirdStar}),
                  (std::array{c.stars[0], c.stars[1], c.stars[2]}));
        // Stars are stored in slots 4 to 6, so star 1 is read from slot 4 and star 3 from slot 6.
        // A star counts as saved if it was won now or in an earlier play.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Data::GetLevelStar(c.level, 4 + i), c.stars[i] || c.storedBefore[i])
                << "star " << i + 1;
        EXPECT_TRUE(Data::GetLevelFinished(c.level));
        EXPECT_TRUE(Data::GetLevelUnlocked(c.level + 1)) << "the next level of the recipe opens";
        EXPECT_EQ(l.t.analytics().back().Find("event")->AsString(), "EndLevel");
    }
}

TEST(EndGame, LeavingTheExitToTheLeftGivesTheCameraBackAndEndsNothing) {
    ExitLevel l(3);
    l.t.input().SetKey(Key::Right, true);
    // Stops as soon as the exit has been entered, before the character has run far enough to
    // finish. Letting go of the key here leaves the level in between the two.
    for (int i = 0; i < 120 && !l.exit->ending; ++i) l.t.Frames(1);
    l.t.input().SetKey(Key::Right, false);
    ASSERT_TRUE(l.exit->ending);
    EXPECT_TRUE(l.follow->stopX);
    EXPECT_FALSE(l.parallax->working);

    l.t.input().SetKey(Key::Left, true);
    l.t.Seconds(1.5f);
    l.t.input().SetKey(Key::Left, false);
    EXPECT_FALSE(l.exit->ending);
    EXPECT_FALSE(l.follow->stopX) << "the camera follows again";
    EXPECT_TRUE(l.parallax->working);
    // Waits a further second, so that a finish merely delayed by the first entry would still be
    // caught.
    l.t.Seconds(1);
    EXPECT_FALSE(l.exit->finished);
    EXPECT_FALSE(Data::GetLevelFinished(3));
    EXPECT_EQ(l.screen->phase(), Phase::Hidden);
}

TEST(EndGame, TheCountUpShowsWhatWasCollectedAndPopsOnlyTheNewStars) {
    ExitLevel l(4);
    // Sets up one star of each kind: the first already stored, the second lost with a life, and
    // the third missed because only two of three ingredients were found.
    Data::SetLevelStarBatch(4, true, false, false); // the first star from an earlier play
    l.score->secretIngredients = {2, 3};
    l.pc->SetLives(2);
    l.RunToTheEnd();
    EXPECT_TRUE(l.screen->star1->activeSelf()) << "a star stored before shows at once";
    EXPECT_FALSE(l.screen->star2->activeSelf());
    EXPECT_FALSE(l.screen->nextLevelButton->interactable);
    l.t.input().SetKey(Key::Space, true); // a jump held through the count-up skips nothing
    l.t.Frames(4);
    // Reads the width anew on each call, so the same lambda serves the half-grown panel after four
    // frames and the full 900 at the end.
    auto panelWidth = [&] { return l.screen->panel->GetComponent<engine::RectTransform>()->sizeDelta.x; };
    EXPECT_GT(panelWidth(), 0);
    EXPECT_LT(panelWidth(), 900) << "the panel grows as it pops up, all it holds with it";
    l.t.input().SetKey(Key::Space, false);
    l.UntilDone();
    EXPECT_FLOAT_EQ(panelWidth(), 900);
    ASSERT_EQ(l.screen->phase(), Phase::Done);
    EXPECT_EQ(l.screen->carrotScore->text, "0");
    EXPECT_EQ(l.screen->ingredientScore->text, "2");
    EXPECT_FALSE(l.screen->star2->activeSelf()) << "two lives of three win no second star";
    EXPECT_FALSE(l.screen->star3->activeSelf());
    // The hearts grow from scale 0 to 1 as they pop. With two lives left the third one never
    // grows.
    EXPECT_EQ(l.screen->heart1full->transform().localScale().x, 1);
    EXPECT_EQ(l.screen->heart2full->transform().localScale().x, 1);
    EXPECT_EQ(l.screen->heart3full->transform().localScale().x, 0) << "two hearts pop";
    EXPECT_EQ(l.screen->coinReward->text, "0") << "the first star paid on its first play";
    EXPECT_TRUE(l.screen->nextLevelButton->interactable);
    EXPECT_TRUE(l.screen->nextLevelImage->activeSelf());
    EXPECT_FALSE(l.screen->nextLevelLock->activeSelf());

    // once counted, a jump press takes the next-level button
    l.t.input().SetKey(Key::Space, true);
    l.t.Frames(1);
    l.t.input().SetKey(Key::Space, false);
    l.t.Seconds(3);
    EXPECT_EQ(l.t.world().sceneName, "Level05");
}

TEST(EndGame, ACountUpFrameAllocatesNothingAndStaysCheap) {
    ExitLevel l(6);
    // Makes the count so long that the 30 measured frames all fall within the carrot phase.
    l.score->maxCarrots = 400;
    l.score->mainIngredients.assign(300, 0); // a long count
    l.RunToTheEnd();
    for (int i = 0; i < 600 && l.screen->phase() != Phase::Carrots; ++i) l.t.Frames(1);
    // Lets the start of the phase pass, so that only steady counting is measured.
    l.t.Frames(3);
    ASSERT_EQ(l.screen->phase(), Phase::Carrots);
    int frames = 0;
    uint64_t allocations = 0;
    auto start = std::chrono::steady_clock::now();
    for (; frames < 30; ++frames) {
        size_t soundsBefore = l.t.sounds().size();
        // Counts from here to the end of the loop body, so it has to be opened after the sound
        // list has been read and before the frame runs.
        bench::AllocationScope scope;
        l.t.Frames(1);
        // a frame that starts a tick hands the clip to the mixer; the counting itself allocates nothing
        if (l.t.sounds().size() == soundsBefore) allocations += scope.Count();
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    // Shows that the phase didn't end while measuring, which would have mixed other work into the
    // numbers.
    EXPECT_EQ(l.screen->phase(), Phase::Carrots);
    EXPECT_EQ(allocations, 0u);
    EXPECT_LT(ms, 0.5) << "a whole frame of the count-up, character and physics included";
    std::printf("count-up frame: %.4f ms\n", ms);
}

TEST(EndGame, TheNextLevelButtonFollowsTheRecipe) {
    struct Case {
        const char* name;
        int level;
        bool unlocked, shared;
        const char* scene; // where it goes; null: stays, with the dialog
        int recipeFlag;
    };
    // Level 5 is the last of recipe 0, so the way on from it depends on the recipe having been
    // shared. The flag tells the menu which recipe to open by a level number, here 5, and -1 means
    // that none was left.
    const Case cases[] = {
        {"a level inside its recipe goes on", 4, true, false, "Level05", -1},
        {"the fifth level of an unshared recipe opens the recipe book", 5, true, false, "MainMenu", 5},
        {"after the recipe was shared it goes straight on", 5, true, true, "Level06", -1},
        {"a locked next level only explains", 5, false, false, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitLevel l(c.level);
        Data::SetSharedStatus(Data::RecipeIndexFromLevel(c.level), c.shared);
        // The level isn't played here, so the screen is given its level number and the state of
        // the next level by hand before the button is pressed.
        l.screen->coinsAndStars.lvlIndex = c.level;
        l.screen->SetNextLevel(c.unlocked);
        l.screen->LoadNextLevel();
        // Ends as soon as the scene changes. For the locked case it runs through all 300 frames,
        // which shows that no load follows later.
        for (int i = 0; i < 300 && l.t.world().sceneName == "Level" + std::to_string(c.level); ++i)
            l.t.Frames(1);
        EXPECT_EQ(l.t.world().sceneName, c.scene ? c.scene : "Level" + std::to_string(c.level));
        // Reading the flag also clears it, so nothing is left for the next case.
        EXPECT_EQ(Data::GetAndClearRecipeFlag(), c.recipeFlag);
        game::DialogManager* dialogs = game::DialogManager::inst();
        EXPECT_EQ(dialogs->open(), c.scene == nullptr);
        if (!c.scene) {
            EXPECT_EQ(dialogs->infoDialogText->text,
                      "You have to collect at least 11 stars on this recipe to unlock the next one.");
        }
    }
}

TEST(EndGame, TheMapButtonAsksTheMenuForTheWorldMap) {
    ExitLevel l(7);
    l.screen->LoadMenu();
    l.t.Seconds(3);
    EXPECT_EQ(l.t.world().sceneName, "MainMenu");
    const engine::Value menu = game::menu::TraceBlock(l.t.world());
    EXPECT_EQ(menu.Find("panel")->AsString(), "map") << "the menu read the map flag and opened on the map";
    // The menu has already used up the flag while opening, so this second read finds nothing.
    EXPECT_FALSE(Data::GetAndClearMapFlag()) << "the flag acts once";
}

TEST(EndGame, TheOutOfLevelZoneKillsTheCharacterAndPutsAwayWhatFallsIn) {
    struct Case {
        const char* name;
        float x, y;
        bool putAway;
    };
    // The four boxes stand on both sides of the zone's edges: -45 and -60 around its top at -50, x
    // = -1990 just inside on the left and x = 4010 just outside on the right.
    const Case cases[] = {
        {"a box below y = -50", 30, -60, true},
        {"a box far left, still inside", -1990, -900, true},
        {"a box above the zone", 30, -45, false},
        {"a box beyond its right end", 4010, -60, false},
    };
    std::string boxes;
    for (size_t i = 0; i < std::size(cases); ++i)
        boxes += R"({"name": "Box)" + std::to_string(i) + R"(", "position": [)" + std::to_string(cases[i].x) +
                 ", " + std::to_string(cases[i].y) +
                 R"(], "components": [{"type": "BoxCollider", "fields": {"size": [1, 1]}}]},)";
    ExitLevel l(8, boxes);
    l.t.Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        engine::Object* box = nullptr;
        // Walks the root objects by name, which also finds a box that has been switched off.
        for (engine::Object* o : l.t.world().roots())
            if (o->name == "Box" + std::to_string(i)) box = o;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->activeSelf(), !cases[i].putAway);
        // A box that is put away is also lifted by 10, so the one at -60 ends at -50 and the one
        // at -900 at -890. The others haven't moved.
        EXPECT_FLOAT_EQ(box->transform().position().y, cases[i].y + (cases[i].putAway ? 10 : 0));
    }
    EXPECT_FALSE(l.pc->IsDead());
    // Places the character just below the top edge of -50. It was alive one line earlier, so the
    // death comes from the zone.
    l.pc->transform().SetPosition({2, -55, 0});
    l.t.Frames(2);
    EXPECT_TRUE(l.pc->IsDead()) << "the character dies at once";
}
