/*
 * Checks the world speed: how a slow-down eases, holds and eases back, how each change reaches
 * listeners, the bloom and the world clock, and how screen size and density decide the tablet
 * class. The fixture loads a camera with its bloom switched off and fetches the settings instance.
 * SetSpeed changes the value at once, while SlowDown and SpeedUp spread the change over frames,
 * with inTween set while one runs. Time passes only when a test steps the world, so frame counts
 * and durations can be checked closely.
 */
#include "game/core/GlobalSettings.h"

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SpeedListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/BloomEffect.h"
#include "game/core/Singleton.h"
#include "game/core/SpeedHandler.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using game::GlobalSettings;

namespace {

// The bloom starts disabled, so finding it enabled shows that a speed change switched it on.
constexpr const char* kCameraWithBloom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}, {"type": "BloomEffect", "enabled": false}]}]})";

// Records every speed-changed event with the frame it came in.
struct EventLog {
    std::vector<float> values;
    int senderMismatches = 0;
    engine::Connection connection;
    // The handler captures this log and the settings by address, so the log must stay where it is,
    // neither copied nor moved, once it listens.
    void Listen(GlobalSettings& gs) {
        connection = gs.SpeedChanged.Connect(
            [this, &gs](GlobalSettings& sender, const GlobalSettings::SpeedChangedEventArgs& e) {
                values.push_back(e.newValue);
                if (&sender != &gs) ++senderMismatches;
            });
    }
};

// A speed listener as a mechanism writes one: it follows while active and never leaves by hand.
struct SpeedFollower : engine::Behaviour {
    // Zero is a speed that no test sets, so reading 1 right after the component is added shows
    // that joining passed on the current speed.
    float speed = 0;
    bool throwAtHalf = false;
    engine::SpeedListener listener;
    void OnEnable() override {
        listener.Follow(*this, [this](float value) {
            // 0.5 has an exact float value, so the equality test is reliable. The throw comes
            // before the assignment, which leaves the old speed in place.
            if (throwAtHalf && value == 0.5f) throw std::runtime_error("no gears for half speed");
            speed = value;
        });
    }
};
// The name given here is the one the log line about a throwing listener starts with.
BRIMBLE_COMPONENT_NAMED(SpeedFollower, "GlobalSettingsTestFollower");

// Both lookups are dereferenced unchecked, so this is only for worlds that hold the camera scene
// above.
engine::BloomEffect& Bloom(testing_support::TestWorld& t) {
    return *t.world().FindWithTag("MainCamera")->GetComponent<engine::BloomEffect>();
}

struct WorldSpeed : ::testing::Test {
    testing_support::TestWorld t;
    GlobalSettings* gs = nullptr;
    void SetUp() override {
        t.AddScene(kCameraWithBloom);
        gs = GlobalSettings::inst();
        ASSERT_NE(gs, nullptr);
    }
};

} // namespace

TEST_F(WorldSpeed, MadeOnceFromItsTemplateWithItsDefaults) {
    EXPECT_EQ(gs->gameObject().name, "GlobalSettings");
    EXPECT_EQ(GlobalSettings::inst(), gs);
    EXPECT_TRUE(gs->gameObject().keptAcrossLoads());
    EXPECT_FLOAT_EQ(gs->speed(), 1.0f);
    EXPECT_FLOAT_EQ(gs->minSpeed, 0.33f);
    EXPECT_FLOAT_EQ(gs->speedTransitionDuration, 0.5f);
    EXPECT_FALSE(gs->inTween);
    EXPECT_NE(game::Singleton<game::UIManager>::Current(), nullptr); // made with the settings

    // the quitting application has no settings any more
    t.world().BroadcastApplicationQuit();
    EXPECT_TRUE(GlobalSettings::isShuttingDown);
    EXPECT_EQ(GlobalSettings::inst(), nullptr);
}

TEST_F(WorldSpeed, OnlyAChangedValueRaisesTheEventAndMovesTheBloomThreshold) {
    EventLog events;
    events.Listen(*gs);
    // The speed is already 1, so this raises nothing; nor does the repeated 0.5 below. The bloom
    // threshold is half the speed, hence 0.25 at 0.5.
    gs->SetSpeed(1.0f);
    EXPECT_TRUE(events.values.empty());
    gs->SetSpeed(0.5f);
    gs->SetSpeed(0.5f);
    ASSERT_EQ(events.values, std::vector<float>{0.5f});
    EXPECT_EQ(events.senderMismatches, 0);
    EXPECT_FLOAT_EQ(Bloom(t).threshold, 0.25f);
}

TEST_F(WorldSpeed, SlowDownEasesHoldsAndEasesBackFrameByFrame) {
    EventLog events;
    events.Listen(*gs);
    t.world().CreateObject("player").tag = "Player";
    const float start = t.world().clock().time;
    gs->SlowDown(5);
    t.Frames(1);
    EXPECT_EQ(t.sounds(), std::vector<std::string>{"sfx/bulletTime"});
    // Starts at 1 because the frame stepped above already belongs to the ease.
    int easeFrames = 1;
    EXPECT_TRUE(gs->inTween);
    EXPECT_TRUE(Bloom(t).enabled());

    // the ease down: linear in game time over 0.5 s, one event per frame, then exactly minSpeed
    while (gs->speed() != gs->minSpeed) {
        t.Frames(1);
        ++easeFrames;
        float elapsed = t.world().clock().time - start;
        if (elapsed < 0.5f) {
            // 0.67 is the distance from 1 to 0.33. Halfway, at 0.25 s, the speed should be 1 -
            // 0.67 * 0.5 = 0.665.
            EXPECT_NEAR(gs->speed(), 1.0f - 0.67f * elapsed / 0.5f, 1e-5f) << "frame " << easeFrames;
        }
        ASSERT_LE(easeFrames, 31);
        ASSERT_EQ(events.values.back(), gs->speed());
        EXPECT_FLOAT_EQ(Bloom(t).threshold, gs->speed() * 0.5f);
    }
    EXPECT_EQ(easeFrames, 30);
    EXPECT_EQ(int(events.values.size()), easeFrames);
    EXPECT_FLOAT_EQ(Bloom(t).threshold, 0.165f);

    // the hold: nothing changes, and neither a second slow-down nor a speed-up is taken
    gs->SlowDown(5);
    gs->SpeedUp();
    events.values.clear();
    // Stops 0.1 s short of the end of the 5 s hold. The 0.7 s further down cover that rest and the
    // 0.5 s ease back, with 0.1 s to spare.
    t.Seconds(4.9f);
    EXPECT_TRUE(events.values.empty());
    EXPECT_FLOAT_EQ(gs->speed(), 0.33f);
    EXPECT_TRUE(gs->inTween);
    EXPECT_TRUE(Bloom(t).enabled());

    // the ease back, then rest at 1 with the glow off
    t.Seconds(0.7f);
    EXPECT_FLOAT_EQ(gs->speed(), 1.0f);
    EXPECT_FALSE(gs->inTween);
    EXPECT_FALSE(Bloom(t).enabled());
    EXPECT_FLOAT_EQ(Bloom(t).threshold, 0.5f);
    ASSERT_GE(events.values.size(), 29u);
    // Strictly rising values mean that the way back neither repeats a speed nor dips.
    for (size_t i = 1; i < events.values.size(); ++i) EXPECT_GT(events.values[i], events.values[i - 1]);
}

TEST_F(WorldSpeed, SlowDownIsRefusedUnlessAtRest) {
    struct Case {
        const char* name;
        float speedBefore;
        bool duringChange;
    };
    const Case cases[] = {
        {"speed below 1", 0.5f, false}, {"speed above 1", 1.2f, false}, {"a change running", 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gs->SetSpeed(c.speedBefore);
        // Set by hand to pose as a running change, so this case shows that the flag alone is
        // enough for a refusal.
        gs->inTween = c.duringChange;
        gs->SlowDown(5);
        // Ten frames give a wrongly accepted slow-down time to move the speed or light the bloom.
        t.Frames(10);
        EXPECT_FLOAT_EQ(gs->speed(), c.speedBefore);
        EXPECT_FALSE(Bloom(t).enabled());
        // All cases share one settings object, so both values go back to rest before the next.
        gs->inTween = false;
        gs->SetSpeed(1.0f);
    }
}

TEST_F(WorldSpeed, SlowDownWithoutHoldStaysSlowUntilSpeedUp) {
    gs->SpeedUp(); // at 1: nothing to bring back
    EXPECT_FALSE(gs->inTween);

    gs->SlowDown(0);
    // Long enough for the 0.5 s ease. With no hold the change then counts as finished, flag and
    // bloom off, although the speed stays at 0.33.
    t.Seconds(1.0f);
    EXPECT_FLOAT_EQ(gs->speed(), 0.33f);
    EXPECT_FALSE(gs->inTween);
    EXPECT_FALSE(Bloom(t).enabled());

    gs->SpeedUp();
    // Checked before a frame is stepped: the bloom comes on within the call to SpeedUp.
    EXPECT_TRUE(Bloom(t).enabled());
    t.Seconds(0.6f);
    EXPECT_FLOAT_EQ(gs->speed(), 1.0f);
    EXPECT_FALSE(gs->inTween);
}

TEST_F(WorldSpeed, AZeroTransitionJumpsStraightToTheTarget) {
    EventLog events;
    events.Listen(*gs);
    gs->speedTransitionDuration = 0;
    gs->SlowDown(0);
    // No frame was stepped, so the single event came from inside the call, with no values in
    // between and no division by the zero duration showing up.
    EXPECT_EQ(events.values, std::vector<float>{0.33f});
}

TEST_F(WorldSpeed, WorldClockRunsAtWorldSpeed) {
    const float clockStart = gs->timeModified;
    // Fifty fixed steps make one second at full speed, so 0.02 s each. The next fifty at 0.33 add
    // 0.33, which gives 1.33 in all.
    t.FixedSteps(50);
    EXPECT_NEAR(gs->timeModified - clockStart, 1.0f, 1e-4f);
    gs->SetSpeed(0.33f);
    t.FixedSteps(50);
    EXPECT_NEAR(gs->timeModified - clockStart, 1.33f, 1e-4f);
}

TEST_F(WorldSpeed, AListenerActivatedDuringASlowDownStartsAtTheCurrentSpeed) {
    // The smallest controller that will do: one float parameter "Speed", starting at 1, and one
    // layer with a single state.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = controller->base = "SpeedTest";
    controller->parameters.push_back({"Speed", engine::ParameterType::Float, 1.0f});
    engine::AnimatorLayer layer;
    layer.states.emplace_back().name = "Idle";
    controller->layers.push_back(layer);

    engine::Object& scenery = t.world().CreateObject("scenery");
    // Switched off before the components are added, so the handler is not yet following when the
    // slow-down begins.
    scenery.SetActive(false);
    scenery.AddComponent<game::SpeedHandler>();
    engine::Object& child = t.world().CreateObject("child", &scenery);
    auto& animator = child.AddComponent<engine::Animator>();
    animator.SetControllerAsset(controller);

    gs->SlowDown(5);
    // One second is past the 0.5 s ease and well inside the hold, so the speed stands at 0.33 when
    // the scenery wakes.
    t.Seconds(1.0f);
    scenery.SetActive(true);
    auto* handler = scenery.GetComponent<game::SpeedHandler>();
    EXPECT_FLOAT_EQ(handler->speed, 0.33f);
    // The animator sits on the child, so the handler has to pass the speed down to it.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.33f);

    // it follows the ease back, and stops following once inactive
    t.Seconds(5.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
    scenery.SetActive(false);
    gs->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(handler->speed, 1.0f);
}

// The fault this pins down: a listener keyed by a raw pointer that never left was called after
// its object was gone.
TEST_F(WorldSpeed, AFollowerLeavesWhenItGoesAndOneThatThrowsIsNamedWhileTheOthersFollow) {
    // Other listeners may be connected already, so the counts are compared with this one instead
    // of with zero.
    size_t before = gs->SpeedChanged.size();
    engine::Object& gone = t.world().CreateObject("gone");
    gone.AddComponent<SpeedFollower>();
    EXPECT_EQ(gs->SpeedChanged.size(), before + 1);
    t.world().Destroy(gone);
    t.Frames(1);
    EXPECT_EQ(gs->SpeedChanged.size(), before);

    engine::Object& gears = t.world().CreateObject("Gears");
    auto& broken = gears.AddComponent<SpeedFollower>();
    broken.throwAtHalf = true;
    auto& steady = t.world().CreateObject("Steady").AddComponent<SpeedFollower>();
    EXPECT_FLOAT_EQ(steady.speed, 1.0f); // joined at the current speed
    // Opened after the followers have joined, so it holds only what SetSpeed causes.
    engine::LogCapture log;
    gs->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(steady.speed, 0.5f);
    // Still the speed it joined with, since its handler threw before storing the new one.
    EXPECT_FLOAT_EQ(broken.speed, 1.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, engine::LogKind::Exception);
    EXPECT_EQ(log.lines()[0].text, "GlobalSettingsTestFollower on \"Gears\" applying the world speed "
                                   "0.5: no gears for half speed");
}

TEST(WorldSpeedScene, ASceneWithoutBloomSlowsDownAndSaysSoOnce) {
    testing_support::TestWorld t;
    GlobalSettings* gs = GlobalSettings::inst();
    ASSERT_NE(gs, nullptr);
    gs->SlowDown(0);
    t.Seconds(1.0f);
    EXPECT_FLOAT_EQ(gs->speed(), 0.33f);
    // The speed changes on many frames during the ease, yet the missing bloom is mentioned once
    // rather than on each of them.
    EXPECT_EQ(t.log().Count("has no main camera with a BloomEffect"), 1);
}

TEST(DeviceClass, TabletAndHighResolutionTablet) {
    struct Case {
        const char* name;
        engine::ScreenSize screen;
        bool editor;
        bool tablet, hires;
    };
    // Height in inches is pixels divided by density: 1552 / 500 = 3.104 passes the 3.1 limit,
    // while 720 / 326 is about 2.2 and fails. High resolution also needs the width: 2000 passes,
    // 1900 does not. A density of 0 gives no usable height and has its own row.
    const Case cases[] = {
        {"phone", {1280, 720, 326}, false, false, false},
        {"tablet profile", {2048, 1536, 264}, false, true, true},
        {"density 0 counts as a tablet", {1280, 720, 0}, false, true, false},
        {"2000 px wide, 3.104 in tall", {2000, 1552, 500}, false, true, true},
        {"1900 px wide is not high resolution", {1900, 1552, 500}, false, true, false},
        {"3.1 in computed in float falls just short", {2000, 1550, 500}, false, false, false},
        {"never inside the editor", {2048, 1536, 264}, true, false, false},
    };
    // Screen size and editor flag are shared by all tests in the process, so both are put back at
    // the end.
    const engine::ScreenSize saved = engine::Screen::size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::Set(c.screen);
        engine::Application::SetEditor(c.editor);
        EXPECT_EQ(GlobalSettings::IsTablet(), c.tablet);
        EXPECT_EQ(GlobalSettings::IsHihresTablet(), c.hires);
    }
    engine::Application::SetEditor(false);
    engine::Screen::Set(saved);
}
