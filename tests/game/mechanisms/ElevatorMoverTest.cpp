// Elevators: their bounds, their stops, the fat one-way trip, the ease near the bounds, the
// off-screen speed-up, the world speed and refused level data.
#include "game/mechanisms/ElevatorMover.h"

#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GlobalSettings.h"
#include "game/mechanisms/ElevatorFatAction.h"
#include "game/mechanisms/MoversTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using game::ElevatorMover;

namespace {

// A main camera looking at (cameraX, 0) and the elevator "Lift" (a kinematic body with a one-unit
// square picture) at `position`, with the ElevatorMover fields given.
struct LiftScene {
    testing_support::TestWorld t;
    // These pointers belong to the world inside t, so they are good only while the scene lives.
    // Without a Rigidbody in the level data body stays null, and y() must not be called.
    ElevatorMover* lift = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Object* camera = nullptr;

    explicit LiftScene(const std::string& fields, engine::Vec2 position = {0, 0}, float cameraX = 0,
                       bool withBody = true) {
        std::string bodyJson =
            withBody ? R"({"type": "Rigidbody", "fields": {"bodyType": "Kinematic"}},)" : "";
        // The collider and ElevatorFatAction are there in each scene, so a test can work the lift
        // through Use or through FatUse without changing the level data. Only the body and the
        // ElevatorMover fields vary, together with the start position and the camera's x.
        t.AddScene(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "position": [)" +
                   std::to_string(cameraX) + R"(, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Lift", "position": [)" +
                   std::to_string(position.x) + ", " + std::to_string(position.y) + R"(], "components": [)" +
                   bodyJson + R"(
              {"type": "BoxCollider", "fields": {"size": [2, 0.3]}},
              {"type": "ElevatorMover", "fields": )" +
                   fields + R"(}, {"type": "ElevatorFatAction"}],
           "children": [{"name": "image", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "test/square"}}]}]}]})");
        engine::Object* o = t.world().Find("Lift");
        camera = t.world().Find("Main Camera");
        lift = o->GetComponent<ElevatorMover>();
        body = o->GetComponent<engine::Rigidbody>();
    }
    float y() const { return body->position().y; }
    // Physics steps until the elevator stops running (at most `limit`); how many it took.
    int RunUntilStopped(int limit = 2000) {
        // The flag is looked at before each step, so a lift that already stands still gives 0.
        // Reaching the limit gives the limit itself, which is why callers take a result below 2000
        // as "it stopped" and a result equal to the limit as "it was still running".
        for (int i = 0; i < limit; ++i) {
            if (!lift->activated) return i;
            t.FixedSteps(1);
        }
        return limit;
    }
    void Use() { lift->Use(lift->gameObject()); }
};

// Finds the block by name among the registered ones, so game::mechanisms::RegisterTraceBlocks()
// has to run first. A missing block is recorded as a failure without ending the test; the caller's
// own assertion on the value has to do that.
engine::Value MoversBlock(engine::World& world) {
    for (const auto& entry : engine::TraceBlocks::All())
        if (entry.name == "movers") return entry.block(world);
    ADD_FAILURE() << "no movers block";
    return {};
}

} // namespace

TEST(ElevatorMover, BoundsAreWidenedToHoldTheStartAndTheDirectionPointsInside) {
    struct Case {
        const char* name;
        int axis;
        engine::Vec2 start;
        float min, max;
        float wantMin, wantMax;
        ElevatorMover::Direction wantDirection;
    };
    // Axis 0 is the vertical one and axis 1 the horizontal one: {0, 5} lies above 0..3 on y, so
    // max grows to 5, while {-2, 7} lies left of 0..4 on x, so min drops to -2. With min 4 and max
    // 1 around a start of 2, both ends land on the start, min(4, 2) = 2 and max(1, 2) = 2, which
    // leaves a range of no length and the direction Negative.
    const Case cases[] = {
        {"above both bounds", 0, {0, 5}, 0, 3, 0, 5, ElevatorMover::Direction::Negative},
        {"left of both bounds", 1, {-2, 7}, 0, 4, -2, 4, ElevatorMover::Direction::Positive},
        {"inside", 0, {0, 1}, 0, 3, 0, 3, ElevatorMover::Direction::Positive},
        {"bounds given the wrong way round still hold the start",
         0,
         {0, 2},
         4,
         1,
         2,
         2,
         ElevatorMover::Direction::Negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiftScene s(R"({"axis": )" + std::to_string(c.axis) + R"(, "min": )" + std::to_string(c.min) +
                        R"(, "max": )" + std::to_string(c.max) + "}",
                    c.start);
        EXPECT_FLOAT_EQ(*s.lift->min, c.wantMin);
        EXPECT_FLOAT_EQ(*s.lift->max, c.wantMax);
        EXPECT_EQ(s.lift->direction, c.wantDirection);
        EXPECT_TRUE(s.body->interpolate);
    }
}

TEST(ElevatorMover, StopAtOneBoundStopsThereEveryTrip) {
    // stopAt 1 means the upper bound. Three units at speed 2 take a little over 1.5 s, or 75
    // steps, so the limit of 2000 steps is reached only by a lift that does not stop.
    LiftScene s(R"({"min": 0, "max": 3, "stopAt": 1, "activated": true, "speed": 2})");
    EXPECT_LT(s.RunUntilStopped(), 2000);
    EXPECT_NEAR(s.y(), 3, ElevatorMover::StopDelta);
    // The velocity is checked one step after the flag falls; this stop is not required to bring
    // the body to rest within the same step, unlike the one-way stop further down.
    s.t.FixedSteps(1);
    EXPECT_EQ(s.body->velocity(), engine::Vec2{});

    // used again it goes down to the other bound, turns without stopping and stops at the top again
    s.Use();
    EXPECT_TRUE(s.lift->activated);
    // The trip starts and ends at 3, so the end position alone could not tell a full trip from
    // none. The lowest point shows that the lift really went down to 0 in between.
    float lowest = s.y();
    for (int i = 0; i < 2000 && s.lift->activated; ++i) {
        s.t.FixedSteps(1);
        lowest = std::min(lowest, s.y());
    }
    EXPECT_FALSE(s.lift->activated);
    EXPECT_NEAR(lowest, 0, 0.05);
    EXPECT_NEAR(s.y(), 3, ElevatorMover::StopDelta);
}

TEST(ElevatorMover, StopAtMinStopsAtTheBottomAndNothingRunsOnForGood) {
    // stopAt 2 means the lower bound. The lift starts on its upper bound, so the first trip
    // already leads down to the stop.
    LiftScene bottom(R"({"min": 0, "max": 3, "stopAt": 2, "activated": true, "speed": 2})", {0, 3});
    EXPECT_LT(bottom.RunUntilStopped(), 2000);
    EXPECT_NEAR(bottom.y(), 0, ElevatorMover::StopDelta);

    // Without stopAt the lift turns at both bounds and stays activated, so the helper has to use
    // up its whole limit of 800 steps, 16 s of game time.
    LiftScene forever(R"({"min": 0, "max": 3, "activated": true, "speed": 2})");
    EXPECT_EQ(forever.RunUntilStopped(800), 800); // about three round trips
}

TEST(ElevatorMover, SwitchesAreRefusedWhileItMovesUnlessAllowed) {
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore ? "ignoreButtonWhileMoving" : "switchable while moving");
        LiftScene s(std::string(R"({"min": 0, "max": 3, "activated": true, "ignoreButtonWhileMoving": )") +
                    (ignore ? "true" : "false") + "}");
        // After 0.6 s the lift must be under way, and the assertion makes sure of it: the rule
        // concerns only a moving lift, so the result for one at rest would prove nothing.
        s.t.FixedSteps(30);
        ASSERT_NE(s.body->velocity(), engine::Vec2{});
        s.lift->UnUse(s.lift->gameObject());
        EXPECT_EQ(s.lift->activated, ignore); // refused, or stopped
    }
}

TEST(ElevatorMover, AFatRiderSendsItToTheNextBoundOnlyUntilOneWayIsCleared) {
    // The level data does not activate the lift, so FatUse itself has to start it. From 1, inside
    // the bounds, the direction is Positive and the next bound is 3.
    LiftScene s(R"({"min": 0, "max": 3, "speed": 2})", {0, 1});
    auto* fat = s.lift->GetComponent<game::ElevatorFatAction>();
    EXPECT_TRUE(fat->FatUse(s.lift->gameObject()));
    EXPECT_TRUE(s.lift->oneWay);
    EXPECT_LT(s.RunUntilStopped(), 2000);
    EXPECT_NEAR(s.y(), 3, 0.05);
    EXPECT_EQ(s.body->velocity(), engine::Vec2{}); // stopped in the same step
    // One more second at the bound shows that the one-way stop lasts and the lift does not set off
    // again by itself.
    s.t.FixedSteps(50);
    EXPECT_NEAR(s.y(), 3, 0.05);

    // a switch that clears one way: it runs down, turns at the bottom and comes up again
    s.lift->ClearOneWay();
    s.Use();
    float lowest = s.y();
    // This run is not meant to end, so it lasts a fixed 400 steps, 8 s, instead of waiting for a
    // stop. A final height above 0.5 then shows that the lift turned at the bottom and did not
    // park there.
    for (int i = 0; i < 400; ++i) {
        s.t.FixedSteps(1);
        lowest = std::min(lowest, s.y());
    }
    EXPECT_TRUE(s.lift->activated);
    EXPECT_NEAR(lowest, 0, 0.05);
    EXPECT_GT(s.y(), 0.5f);
}

TEST(ElevatorMover, EasesDownWithinAThirdOfAUnitOfEitherBound) {
    struct Case {
        float at; // start position on the axis; the bounds are 0 and 10
        float factor;
    };
    // The factor is three times the distance to the nearer bound, held between 0.2 and 1. At 0.2
    // it is 0.6, at 9.9 the distance is 0.1 and gives 0.3, and at 0.05 the product 0.15 is raised
    // to 0.2. Without that lower limit the speed on the bound itself would be 0 and the lift could
    // not leave it.
    const Case cases[] = {{0, 0.2f},     {0.05f, 0.2f}, {0.1f, 0.3f}, {0.2f, 0.6f},
                          {1 / 3.0f, 1}, {5, 1},        {9.9f, 0.3f}, {10, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at));
        // slow enough that the position does not change the factor over the steps below
        LiftScene s(R"({"min": 0, "max": 10, "activated": true, "speed": 0.01})", {0, c.at});
        s.t.FixedSteps(2);
        EXPECT_NEAR(s.lift->distanceToEndFactor(), c.factor, 1e-3);
        // The lift that starts at 10 moves down, so only the size of the velocity is compared.
        EXPECT_NEAR(std::fabs(s.body->velocity().y), c.factor * 0.01f, 1e-5);
    }
}

TEST(ElevatorMover, OffScreenItRunsThreeTimesFasterUpToTen) {
    struct Case {
        const char* name;
        float speed;
        bool speedUp;
        float offScreen;
    };
    // Speed 1 becomes 3, while speed 4 would become 12 and is held at 10.
    const Case cases[] = {
        {"tripled", 1, true, 3},
        {"capped at ten", 4, true, 10},
        {"rule switched off", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // off screen when the level starts: the editor speed until it has been seen and left
        LiftScene s(R"({"min": 0, "max": 100, "activated": true, "speed": )" + std::to_string(c.speed) +
                        R"(, "speedUpOutOfScreen": )" + (c.speedUp ? "true" : "false") + "}",
                    {0, 0}, 500);
        EXPECT_FALSE(s.lift->visible());
        s.t.FixedSteps(2);
        EXPECT_FLOAT_EQ(s.lift->speed, c.speed);

        // The lift has to be seen once before leaving the screen counts. The camera moves and the
        // lift stays near its start: even at speed 10 the few steps of this test keep it far from
        // the bound at 100.
        s.camera->transform().SetPosition({0, 0, -10});
        s.t.FixedSteps(2);
        EXPECT_TRUE(s.lift->visible());
        EXPECT_FLOAT_EQ(s.lift->speed, c.speed);

        s.camera->transform().SetPosition({500, 0, -10});
        s.t.FixedSteps(2);
        EXPECT_FLOAT_EQ(s.lift->speed, c.offScreen);

        s.camera->transform().SetPosition({0, 0, -10});
        s.t.FixedSteps(2);
        // The level's own speed has to be kept apart from the raised one: a capped 10 divided by
        // three would not give 4 back.
        EXPECT_FLOAT_EQ(s.lift->speed, c.speed);
    }
}

TEST(ElevatorMover, FollowsTheWorldSpeed) {
    // The start at 5 is far from both bounds, so the easing factor is 1 and the velocity equals
    // speed times world speed: 2 at first, then 2 * 0.5 = 1.
    LiftScene s(R"({"min": 0, "max": 10, "activated": true, "speed": 2})", {0, 5});
    s.t.FixedSteps(2);
    EXPECT_NEAR(s.body->velocity().y, 2, 1e-4);
    game::GlobalSettings::inst()->SetSpeed(0.5f);
    s.t.FixedSteps(1);
    EXPECT_FLOAT_EQ(s.lift->globalSpeedFactor(), 0.5f);
    EXPECT_NEAR(s.body->velocity().y, 1, 1e-4);
}

TEST(ElevatorMover, StopAtStartHaltsOnTheWayBackThroughTheStart) {
    LiftScene s(R"({"min": 0, "max": 4, "stopAtStartPos": true, "activated": true, "speed": 2})", {0, 2});
    // Start and end are the same height here, so the highest point is what proves the trip up to
    // 4.
    float highest = s.y();
    for (int i = 0; i < 2000 && s.lift->activated; ++i) {
        s.t.FixedSteps(1);
        highest = std::max(highest, s.y());
    }
    EXPECT_FALSE(s.lift->activated);
    EXPECT_NEAR(highest, 4, 0.05); // it left the start, turned at the top …
    s.t.FixedSteps(1);
    EXPECT_NEAR(s.y(), 2, 1e-4); // … and was put back exactly on its start
}

TEST(ElevatorMover, BadLevelDataIsNamedOnceAndLeavesItStill) {
    struct Case {
        const char* name;
        std::string fields;
        bool withBody;
        const char* says;
    };
    const Case cases[] = {
        {"no bounds", R"({"activated": true})", true, "no bounds"},
        {"only one bound", R"({"max": 4, "activated": true})", true, "no bounds"},
        {"no body", R"({"min": 0, "max": 4, "activated": true})", false, "no Rigidbody"},
    };
    // MoversBlock looks among the registered blocks only, so this has to come before the first
    // case.
    game::mechanisms::RegisterTraceBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiftScene s(c.fields, {0, 1}, 0, c.withBody);
        // Twenty steps give a message repeated on each step the chance to show up in the count
        // below, which must stay at 1.
        s.t.FixedSteps(20);
        int lines = 0;
        for (const auto& line : s.t.log().lines())
            if (line.text.find("ElevatorMover on \"Lift\"") != std::string::npos &&
                line.text.find(c.says) != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(s.lift->inert());
        EXPECT_FALSE(s.lift->Use(s.lift->gameObject()));
        EXPECT_FALSE(s.lift->GetComponent<game::ElevatorFatAction>()->FatUse(s.lift->gameObject()));
        // Read from the transform because one case has no body, and y() would go through a null
        // pointer there.
        EXPECT_FLOAT_EQ(s.lift->transform().position().y, 1);
        engine::Value block = MoversBlock(s.t.world());
        // The lift is the only mover in the scene, so its entry is the first one; the assertion
        // guards the access by index.
        ASSERT_TRUE(block.IsArray());
        const engine::Value* state = block.AsArray()[0].Find("state");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->AsString(), "inert");
    }
}
