/*
 * Builds a tiny level from JSON in a test world, runs a frame or two, and checks what the
 * StartGame component left in shared state: the global speed, the HUD and the player's position.
 */
#include "game/core/StartGame.h"

#include "TestWorld.h"
#include "engine/core/Object.h"
#include "game/core/GlobalSettings.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

TEST(StartGame, ResetsTheWorldSpeedShowsTheHudAndPutsThePlayerOnTheMarker) {
    testing_support::TestWorld t;
    game::GlobalSettings* settings = game::GlobalSettings::inst();
    ASSERT_NE(settings, nullptr);
    settings->SetSpeed(settings->minSpeed); // a slow motion left over from the last level
    t.world().sceneName = "Level04";
    t.AddScene(R"({"objects": [
      {"name": "Hero", "tag": "Player", "position": [-3, 8]},
      {"name": "Start", "position": [2.5, 1, 0.5], "components": [{"type": "StartGame"}]}]})");
    t.Frames(1);
    EXPECT_FLOAT_EQ(settings->speed(), 1.0f);
    // Hero is placed at (-3, 8) with no z, so a match with 2.5, 1, 0.5 shows that all three
    // coordinates come from the marker.
    EXPECT_EQ(t.world().Find("Hero")->transform().position(), (engine::Vec3{2.5f, 1, 0.5f}));
    ASSERT_NE(game::UIManager::inst(), nullptr);
    EXPECT_TRUE(game::UIManager::inst()->gameUIShown());
}

TEST(StartGame, ALevelWithoutAPlayerStillStarts) {
    testing_support::TestWorld t;
    t.AddScene(
        R"({"objects": [{"name": "Start", "position": [1, 1], "components": [{"type": "StartGame"}]}]})");
    t.Frames(2);
    EXPECT_EQ(t.world().Find("Start")->transform().position(), (engine::Vec3{1, 1, 0}));
}
