// The pause screen's restart from the checkpoint and the testers' panel: what each wipes, unlocks
// or pays, and that none of it works without --debug.
#include "../player/PlayerFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/ui/Selectable.h"
#include "game/checkpoints/Checkpoint.h"
#include "game/core/GlobalSettings.h"
#include "game/save/Data.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/EndGame.h"
#include "game/ui/UtilsScreen.h"

#include <gtest/gtest.h>

namespace {

// The character's level with a start at x = -5, an unlit checkpoint at x = 8 and the pause screen
// with its testers' panel.
struct PauseLevel : player_test::PlayerLevel {
    game::UtilsScreen* utils = nullptr;
    game::DebugPanel* debug = nullptr;
    explicit PauseLevel(bool debugRun = false)
        : PlayerLevel(R"({"name": "StartGame", "position": [-5, 0]},
                         {"name": "Saved", "position": [8, 0], "components": [{"type": "Checkpoint"}]},
                         {"template": "UtilsScreen", "name": "UtilsScreen"},)") {
        // A static flag shared by all tests: it is set before the frames that start the level's
        // objects, and the destructor puts it back to false so that a debug run does not leak into
        // the next test.
        game::GlobalSettings::debugTools = debugRun;
        t.Frames(2);
        utils = t.world().Find("UtilsScreen")->GetComponent<game::UtilsScreen>();
        // The panel starts hidden, so the search has to include inactive children.
        debug = t.world().Find("UtilsScreen")->GetComponentInChildren<game::DebugPanel>(true);
    }
    ~PauseLevel() { game::GlobalSettings::debugTools = false; }
};

} // namespace

TEST(UtilsScreen, RestartGoesToTheCheckpointLitLastOrElseToTheStart) {
    for (bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "a checkpoint lit at x = 8" : "no checkpoint");
        PauseLevel l;
        if (lit) {
            // The character stands at the checkpoint when it saves, so both give the same x.
            l.pc->transform().SetPosition({8, 0.5f, 0});
            ASSERT_TRUE(l.t.world().Find("Saved")->GetComponent<game::Checkpoint>()->SavePosition());
        }
        // Far from both targets, so ending near 8 or -5 can only come from the restart.
        l.pc->transform().SetPosition({15, 3, 0});
        l.utils->Pause();
        // Pausing stops the game's time, and the restart has to set it running again as well as
        // move the character.
        EXPECT_EQ(engine::Time::timeScale(), 0);
        l.utils->ResetPlayer();
        EXPECT_FALSE(l.utils->paused);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_NEAR(l.position().x, lit ? 8 : -5, 0.6f);
    }
}

TEST(DebugPanel, WipesUnlocksAndPaysOnlyInADebugRun) {
    {
        PauseLevel l(false);
        game::Data::SetCoinCount(10);
        l.debug->AddCoins();
        l.debug->LockAllLevels();
        // Neither call has acted: AddCoins would have made it 1010, LockAllLevels 666.
        EXPECT_EQ(game::Data::GetCoinCount(), 10) << "a player's run has no testers' tools";
        l.utils->OpenDebugPanel();
        EXPECT_FALSE(l.debug->gameObject().activeSelf());
    }
    PauseLevel l(true);
    game::Data::SetLevelUnlocked(7);
    game::Data::SetCoinCount(10);
    l.debug->AddCoins();
    EXPECT_EQ(game::Data::GetCoinCount(), 1010);
    l.debug->LockAllLevels();
    EXPECT_FALSE(game::Data::GetLevelUnlocked(7));
    // The wipe sets the coins to a fixed amount and does not subtract: 1010 becomes 666.
    EXPECT_EQ(game::Data::GetCoinCount(), 666);

    // The fraction is dropped: 3.5 unlocks levels up to 3, and level 4 stays locked after the wipe
    // above.
    l.debug->slider->value = 3.5f;
    l.debug->UnlockFirst();
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(game::Data::GetLevelUnlocked(n), n <= 3) << n;
}

TEST(UtilsScreen, EscapeTogglesThePauseUntilTheLevelHasEnded) {
    PauseLevel l;
    // Down for one frame and up for one, so that the next call counts as a new press and not as a
    // key still held.
    auto press = [&] {
        l.t.input().SetKey(engine::Key::Escape, true);
        l.t.Frames(1);
        l.t.input().SetKey(engine::Key::Escape, false);
        l.t.Frames(1);
    };
    press();
    EXPECT_TRUE(l.utils->paused);
    press();
    EXPECT_FALSE(l.utils->paused);
    // A bare EndGame is enough: the pause screen asks whether the level has finished, and then
    // leaves Escape alone.
    auto& exit = l.t.world().CreateObject("Exit").AddComponent<game::EndGame>();
    exit.finished = true; // the results screen is up and takes the keys
    press();
    EXPECT_FALSE(l.utils->paused);
}
