// The level's moving things under one slow-down: a walker, an elevator, a drop board and a loose
// box in one room, each moving (or timing its wait) at a third of its pace while the world runs at
// 0.33, and at its own pace again once the slow-down has eased back.
#include "../enemies/EnemyFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/mechanisms/PomicneDaske.h"

#include <functional>

using enemy_test::EnemyLevel;
using enemy_test::Instance;
using State = game::PomicneDaske::State;

namespace {

// The walker "W" heads right along the ground without pausing; the lift "Lift" runs up from the
// middle of a tall trip (far from the ease at its bounds, its off-screen speed-up switched off);
// the drop boards "Boards" hang out of everyone's way and flip on their own every two seconds of
// world time; the crate "Crate" hangs high above, dropped afresh for each measure.
std::string RoomObjects() {
    return Instance("Enemy", "W", -10, 0, "Enemy", R"("maxSpeed": 1, "movingTime": 0)") +
           Instance("ElevatorMover", "Lift", 0, 50, "ElevatorMover",
                    R"("min": 0, "max": 100, "speed": 2, "activated": true, "speedUpOutOfScreen": false)") +
           R"({"template": "PomicneDaske", "name": "Boards", "position": [-16, 6],
               "overrides": {"boards": {"fields": {"PomicneDaske": {"cookTrigger": false, "returnAfter": 2}}}}},)" +
           Instance("Box2", "Crate", 10, 400);
}

struct TogetherRoom : EnemyLevel {
    TogetherRoom() : EnemyLevel(RoomObjects()) {}

    game::PomicneDaske& boards() {
        return *t.world().Find("Boards")->GetComponentInChildren<game::PomicneDaske>();
    }
    engine::Rigidbody& body(const char* name) { return *Get<engine::Rigidbody>(name); }

    // Frames until the world speed rests at `speed` with no change running.
    void RestAt(float speed) {
        for (int i = 0; i < 120 && (settings().inTween || settings().speed() != speed); ++i) t.Frames(1);
        ASSERT_FLOAT_EQ(settings().speed(), speed);
        ASSERT_FALSE(settings().inTween);
    }
    // Game seconds from one flip of the boards to the next.
    float BoardsPeriod() {
        auto until = [&](auto done) {
            for (int i = 0; i < 1200 && !done(); ++i) t.Frames(1);
        };
        until([&] { return boards().state != State::Transit; });
        until([&] { return boards().state == State::Transit; });
        float flipped = engine::Time::time();
        until([&] { return boards().state == State::Down; });
        until([&] { return boards().state == State::Transit; });
        return engine::Time::time() - flipped;
    }
};

// What each mover covers in one second of game time: the walker's and the lift's way, and the
// crate's falling speed gained from rest.
struct Mover {
    const char* name;
    std::function<float(TogetherRoom&)> reading;
};
const Mover kMovers[] = {
    {"walker", [](TogetherRoom& r) { return r.X("W"); }},
    {"elevator", [](TogetherRoom& r) { return r.Y("Lift"); }},
    {"falling box", [](TogetherRoom& r) { return -r.body("Crate").velocity().y; }},
};

std::vector<float> Paces(TogetherRoom& room) {
    room.t.world().Find("Crate")->transform().SetPosition({10, 400, 0});
    room.body("Crate").SetVelocity({0, 0});
    std::vector<float> before;
    for (const Mover& m : kMovers) before.push_back(m.reading(room));
    room.t.Seconds(1);
    std::vector<float> paces;
    for (size_t i = 0; i < std::size(kMovers); ++i) paces.push_back(kMovers[i].reading(room) - before[i]);
    return paces;
}

} // namespace

TEST(WorldSpeedTogether, EveryMoverRunsAtAThirdInTheSlowDownAndAtFullPaceAfterIt) {
    std::vector<float> full;
    float fullPeriod = 0;
    { // one room at a time: the settings are the live world's
        TogetherRoom normal;
        normal.t.Seconds(0.5f); // the walker gets going
        full = Paces(normal);
        fullPeriod = normal.BoardsPeriod();
    }
    EXPECT_NEAR(fullPeriod, 2, 0.05f);

    TogetherRoom slowed;
    slowed.settings().SlowDown(0);
    slowed.RestAt(slowed.settings().minSpeed);
    std::vector<float> slow = Paces(slowed);
    float slowPeriod = slowed.BoardsPeriod();

    slowed.settings().SpeedUp();
    slowed.RestAt(1);
    std::vector<float> after = Paces(slowed);
    float afterPeriod = slowed.BoardsPeriod();

    for (size_t i = 0; i < std::size(kMovers); ++i) {
        SCOPED_TRACE(kMovers[i].name);
        ASSERT_GT(full[i], 0.5f);
        EXPECT_NEAR(slow[i] / full[i], 0.33f, 0.02f);
        EXPECT_NEAR(after[i] / full[i], 1, 0.02f);
    }
    SCOPED_TRACE("drop boards");
    EXPECT_NEAR(slowPeriod, fullPeriod / 0.33f, 0.05f);
    EXPECT_NEAR(afterPeriod, fullPeriod, 0.05f);
}
