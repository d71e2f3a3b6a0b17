// Drop boards: touched, worked by a lever or on a cycle, their waits on the world clock, and
// their floor solid only while the animation and the player's place agree.
#include "game/mechanisms/PomicneDaske.h"

#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GlobalSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using game::PomicneDaske;
using State = game::PomicneDaske::State;

namespace {

// The "PomicneDaske" template at (0, 0) with the PomicneDaske fields given, ground with its top
// at y = -2 under it, a main camera on it, and the "Player" template at `playerY` above the boards.
struct BoardsScene {
    testing_support::TestWorld t;
    PomicneDaske* boards = nullptr;
    engine::BoxCollider* floor = nullptr;
    engine::Object* player = nullptr;

    explicit BoardsScene(const std::string& fields, float playerY = 0.3f, float worldSpeed = 1) {
        game::GlobalSettings::inst()->SetSpeed(worldSpeed);
        t.AddScene(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Ground", "layer": 10, "position": [0, -2.5], "components": [
              {"type": "BoxCollider", "fields": {"size": [20, 1]}}]},
          {"template": "PomicneDaske", "name": "Boards",
           "overrides": {"boards": {"fields": {"PomicneDaske": )" +
                   fields + R"(}}}},
          {"template": "Player", "position": [0, )" +
                   std::to_string(playerY) + "]}]}");
        engine::Object* root = t.world().Find("Boards");
        floor = root->GetComponent<engine::BoxCollider>();
        boards = root->GetComponentInChildren<PomicneDaske>();
        player = t.world().Find("Player");
    }
    // Frames until the boards are in `state` (at most `seconds` of game time); the game time it took.
    float Until(State state, float seconds) {
        float start = engine::Time::time();
        while (boards->state != state && engine::Time::time() - start < seconds) t.Frames(1);
        return engine::Time::time() - start;
    }
    size_t Played(const char* clip) const {
        return size_t(std::count(t.sounds().begin(), t.sounds().end(), clip));
    }
};

} // namespace

TEST(PomicneDaske, TouchedTheyDropAndComeBackAfterReturnAfterOfWorldTime) {
    for (float speed : {1.0f, 0.33f}) {
        SCOPED_TRACE("world speed " + std::to_string(speed));
        BoardsScene s(R"({"returnAfter": 2})", 0.3f, speed);
        s.Until(State::Transit, 2);
        float dropped = engine::Time::time();
        EXPECT_EQ(s.Played("sfx/lever"), 1u);
        s.Until(State::Down, 3);
        EXPECT_FALSE(s.floor->enabled());
        s.t.Seconds(1);
        EXPECT_LT(s.player->transform().position().y, -1.5f); // fell through to the ground
        s.Until(State::Transit, 10);
        EXPECT_NEAR(engine::Time::time() - dropped, 2 / speed, 0.05f);
        EXPECT_EQ(s.Played("sfx/lever"), 2u);
        s.Until(State::Up, 3);
        EXPECT_EQ(s.boards->state, State::Up);
        EXPECT_EQ(s.boards->currentStateStart, 0);
    }
}

TEST(PomicneDaske, TheirFloorIsSolidOnlyWhileThePlayerIsAboveAndTheBoardsAreUp) {
    BoardsScene below(R"({"leverTrigger": true, "cookTrigger": false})", -1.9f);
    below.t.Frames(5);
    EXPECT_EQ(below.boards->state, State::Up);
    EXPECT_FALSE(below.floor->enabled()); // the player is under them

    BoardsScene above(R"({"leverTrigger": true, "cookTrigger": false})", 0.3f);
    above.t.Seconds(1);
    EXPECT_TRUE(above.floor->enabled());
    EXPECT_NEAR(above.player->transform().position().y, 0, 0.05); // standing on them
    above.boards->Use(above.boards->gameObject());
    above.Until(State::Down, 2);
    EXPECT_FALSE(above.floor->enabled());
}

TEST(PomicneDaske, ALeverFlipsThemAndNothingElseDoes) {
    BoardsScene s(R"({"leverTrigger": true, "cookTrigger": false, "returnAfter": 0.5})", 0.3f);
    s.t.Seconds(2); // the player stands on them: no drop without the lever
    EXPECT_EQ(s.boards->state, State::Up);
    EXPECT_TRUE(s.boards->Use(s.boards->gameObject()));
    s.t.Frames(2);
    EXPECT_EQ(s.boards->state, State::Transit);
    s.boards->UnUse(s.boards->gameObject()); // while they move: nothing
    s.Until(State::Down, 2);
    s.t.Seconds(2);
    EXPECT_EQ(s.boards->state, State::Down); // no return by itself
    s.boards->UnUse(s.boards->gameObject());
    EXPECT_LT(s.Until(State::Up, 2), 2);
}

TEST(PomicneDaske, WithoutTouchOrLeverTheyFlipEveryReturnAfter) {
    BoardsScene s(R"({"cookTrigger": false, "returnAfter": 1})", -1.9f, 0.33f);
    EXPECT_NEAR(s.Until(State::Transit, 6), 1 / 0.33f, 0.05f);
    float dropped = engine::Time::time();
    s.Until(State::Down, 3);
    s.Until(State::Transit, 6);
    EXPECT_NEAR(engine::Time::time() - dropped, 1 / 0.33f, 0.05f);
    s.Until(State::Up, 3);
    EXPECT_EQ(s.boards->state, State::Up);
}

TEST(PomicneDaske, AReturnDueWhileTheyMoveIsDropped) {
    BoardsScene s(R"({"returnAfter": 0.05})", 0.3f);
    s.Until(State::Down, 3);
    s.t.Seconds(3);
    EXPECT_EQ(s.boards->state, State::Down);
    EXPECT_EQ(s.boards->currentStateStart, 0);
}

TEST(PomicneDaske, StartingDownTheyOpenSilentlyAtOnce) {
    BoardsScene s(R"({"startState": 1, "leverTrigger": true, "cookTrigger": false})", -1.9f);
    EXPECT_LT(s.Until(State::Down, 2), 1);
    EXPECT_EQ(s.Played("sfx/lever"), 0u);
}
