/*
 * Checks the easing curves and the tweens that run on them: the values they reach in time, when
 * callbacks fire and what a handle reports afterwards. The tween tests create a World first, start
 * a tween through Tweens or a Dial, step the world and compare the target's value with one worked
 * out by hand. Handles are kept past completion, removal of the target and the end of the world,
 * and have to report correctly in each of those states. Most timing cases use linear easing, so
 * that the value is simply the fraction of time elapsed times the distance.
 */
#include "engine/core/Tween.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// A float driven by a value tween, as a fade drives an alpha.
struct Dial {
    // The tween's getter and setter capture this object's address, so a Dial must stay where it is
    // for as long as its tween is stepped.
    float value = 0;
    TweenHandle To(float to, float duration) {
        return Tweens::Value([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

} // namespace

TEST(Ease, NamedEasesMatchTheirCurves) {
    struct Case {
        Ease ease;
        // For example, OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375. The Back and Elastic rows
        // leave the range 0 to 1 on the way, so users of a curve cannot count on staying between
        // start and end.
        float at[4]; // t = 0, 0.25, 0.5, 1
    };
    const Case cases[] = {
        {Ease::Linear, {0.000000f, 0.250000f, 0.500000f, 1.000000f}},
        {Ease::InQuad, {0.000000f, 0.062500f, 0.250000f, 1.000000f}},
        {Ease::OutQuad, {0.000000f, 0.437500f, 0.750000f, 1.000000f}},
        {Ease::InOutQuad, {0.000000f, 0.125000f, 0.500000f, 1.000000f}},
        {Ease::InCubic, {0.000000f, 0.015625f, 0.125000f, 1.000000f}},
        {Ease::OutCubic, {0.000000f, 0.578125f, 0.875000f, 1.000000f}},
        {Ease::InOutCubic, {0.000000f, 0.062500f, 0.500000f, 1.000000f}},
        {Ease::InSine, {0.000000f, 0.076120f, 0.292893f, 1.000000f}},
        {Ease::OutSine, {0.000000f, 0.382683f, 0.707107f, 1.000000f}},
        {Ease::InOutSine, {0.000000f, 0.146447f, 0.500000f, 1.000000f}},
        {Ease::InExpo, {0.000000f, 0.005524f, 0.031250f, 1.000000f}},
        {Ease::OutExpo, {0.000000f, 0.823223f, 0.968750f, 1.000000f}},
        {Ease::InOutExpo, {0.000000f, 0.015625f, 0.500000f, 1.000000f}},
        {Ease::InCirc, {0.000000f, 0.031754f, 0.133975f, 1.000000f}},
        {Ease::OutCirc, {0.000000f, 0.661438f, 0.866025f, 1.000000f}},
        {Ease::InOutCirc, {0.000000f, 0.066987f, 0.500000f, 1.000000f}},
        {Ease::InBack, {0.000000f, -0.064137f, -0.087698f, 1.000000f}},
        {Ease::OutBack, {0.000000f, 0.817410f, 1.087697f, 1.000000f}},
        {Ease::InOutBack, {0.000000f, -0.099682f, 0.500000f, 1.000000f}},
        {Ease::InElastic, {0.000000f, -0.005524f, -0.015625f, 1.000000f}},
        {Ease::OutElastic, {0.000000f, 0.911612f, 1.015625f, 1.000000f}},
        {Ease::InOutElastic, {0.000000f, 0.011969f, 0.500000f, 1.000000f}},
        {Ease::InBounce, {0.000000f, 0.027344f, 0.234375f, 1.000000f}},
        {Ease::OutBounce, {0.000000f, 0.472656f, 0.765625f, 1.000000f}},
        {Ease::InOutBounce, {0.000000f, 0.117188f, 0.500000f, 1.000000f}},
    };
    // The array takes its size from its rows, so an ease added to the enumeration without a row
    // here stops the build.
    static_assert(std::size(cases) == size_t(Ease::Count), "every ease has a row");
    const float ts[4] = {0, 0.25f, 0.5f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The table holds six decimals, so 1e-5 leaves room for its rounding and for float error.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.at[i], 1e-5f) << "t = " << ts[i];
        EXPECT_EQ(Evaluate(c.ease, -3), Evaluate(c.ease, 0)) << "t below 0 is clamped";
        EXPECT_EQ(Evaluate(c.ease, 7), Evaluate(c.ease, 1)) << "t above 1 is clamped";
        Ease back = Ease::Linear;
        // Name and value have to convert both ways, since scenes store the name.
        ASSERT_TRUE(EaseFromName(EaseName(c.ease), back));
        EXPECT_EQ(back, c.ease);
    }
}

TEST(Ease, NamesReadFromScenesAndRejectUnknownOnes) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(EaseFromName("outback", e)) << "case is forgiven";
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_FALSE(EaseFromName("Wobbly", e));
    EXPECT_EQ(e, Ease::OutBack) << "a failed lookup leaves the value alone";
    // A number outside the enumeration gets a fixed text instead of an index past the names.
    EXPECT_STREQ(EaseName(Ease(200)), "Unknown");

    std::string error;
    // The codec is how a component field of this type is read and written: it takes a string and
    // reports through error, where the plain lookup just returns false.
    EXPECT_TRUE(FieldCodec<Ease>::Read(Value("InOutSine"), e, error));
    EXPECT_EQ(e, Ease::InOutSine);
    EXPECT_EQ(FieldCodec<Ease>::Write(Ease::OutBounce).AsString(), "OutBounce");
    EXPECT_FALSE(FieldCodec<Ease>::Read(Value("Wobbly"), e, error));
    EXPECT_NE(error.find("\"Wobbly\""), std::string::npos) << error;
    // A value that is not a string fails with a message about the expected kind, different from
    // the one that quotes an unknown name.
    EXPECT_FALSE(FieldCodec<Ease>::Read(Value(3), e, error));
    EXPECT_NE(error.find("name of an ease"), std::string::npos) << error;
}

TEST(Tween, FactoriesReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Object&)> start;
        std::function<void(Object&)> check;
    };
    const std::vector<Case> cases = {
        {"Move",
         [](Object& o) {
             return Tweens::Move(o, {4, -2, 1}, 0.5f);
         },
         [](Object& o) {
             EXPECT_EQ(o.transform().position(), (Vec3{4, -2, 1}));
         }},
        {"LocalMove under a moved parent",
         [](Object& o) {
             return Tweens::LocalMove(o, {1, 1}, 0.5f);
         },
         [](Object& o) {
             EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 1}));
             EXPECT_EQ(o.transform().position(), (Vec3{11, 1}));
         }},
        {"MoveY leaves x to others",
         [](Object& o) {
             o.transform().SetPosition({3, 0});
             return Tweens::MoveY(o, 5, 0.5f);
         },
         [](Object& o) {
             EXPECT_EQ(o.transform().position(), (Vec3{3, 5}));
         }},
        {"Scale",
         [](Object& o) {
             return Tweens::Scale(o, {2, 3, 1}, 0.5f);
         },
         [](Object& o) {
             EXPECT_EQ(o.transform().localScale(), (Vec3{2, 3, 1}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Object& parent = w.CreateObject("parent");
        // The offset separates world from local coordinates: a local target of (1, 1) stands at
        // (11, 1) in the world, while Move has to reach (4, -2, 1) in spite of the parent.
        parent.transform().SetPosition({10, 0});
        Object& o = w.CreateObject("o", &parent);
        int completions = 0;
        TweenHandle h = c.start(o).OnComplete([&] { ++completions; });
        // The tweens last 0.5 s: at 0.2 s they are still running, and at 0.6 s they are past their
        // end, with a frame to spare for rounding.
        Frames(w, 2);
        EXPECT_TRUE(h.IsActive());
        Frames(w, 4);
        EXPECT_FALSE(h.IsActive());
        EXPECT_TRUE(h.IsComplete());
        EXPECT_EQ(completions, 1);
        c.check(o);
    }
}

TEST(Tween, TimingFollowsEaseDelayAndClock) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> setup;
        float timeScale;
        int frames;
        // With linear easing: a delay of 0.5 leaves 0.3 s of 0.8, so 3; four frames at half speed
        // are 0.2 s, so 2; yoyo at 1.5 s is halfway back, so 5; restart at 4.3 s is 0.3 into its
        // fifth round, so 3. OutQuad at the half gives 0.75 * 10 = 7.5.
        float expected;
    };
    // a 1 s tween from 0 to 10 in frames of 0.1 s
    const std::vector<Case> cases = {
        {"default ease is OutQuad", [](TweenHandle&) {}, 1, 5, 7.5f},
        {"linear halfway", [](TweenHandle& h) { h.SetEase(Ease::Linear); }, 1, 5, 5},
        {"delay holds the start", [](TweenHandle& h) { h.SetEase(Ease::Linear).SetDelay(0.5f); }, 1, 5, 0},
        {"delay then runs", [](TweenHandle& h) { h.SetEase(Ease::Linear).SetDelay(0.5f); }, 1, 8, 3},
        {"time scale 0 holds game time", [](TweenHandle& h) { h.SetEase(Ease::Linear); }, 0, 5, 0},
        {"half time scale", [](TweenHandle& h) { h.SetEase(Ease::Linear); }, 0.5f, 4, 2},
        {"unscaled runs through a pause", [](TweenHandle& h) { h.SetEase(Ease::Linear).SetUnscaled(); }, 0, 5,
         5},
        {"yoyo comes back", [](TweenHandle& h) { h.SetEase(Ease::Linear).SetLoops(2, LoopMode::Yoyo); }, 1,
         15, 5},
        {"yoyo of two ends at the start", [](TweenHandle& h) { h.SetLoops(2, LoopMode::Yoyo); }, 1, 25, 0},
        {"restart loops forever", [](TweenHandle& h) { h.SetEase(Ease::Linear).SetLoops(-1); }, 1, 43, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.clock().timeScale = c.timeScale;
        Dial dial;
        TweenHandle h = dial.To(10, 1);
        // Options are set after the tween was created but before the first step, so they cover its
        // whole run.
        c.setup(h);
        Frames(w, c.frames);
        // The time is a sum of many float steps, and an error in it is multiplied by the distance
        // of 10, hence the loose tolerance.
        EXPECT_NEAR(dial.value, c.expected, 1e-3f);
    }
}

TEST(Tween, ZeroLengthTweenAppliesAtOnce) {
    World w;
    Object& o = w.CreateObject("o");
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        int completions = 0;
        // Using the duration as x gives each round its own target, so the second cannot pass on
        // the position left by the first.
        TweenHandle h = Tweens::Move(o, {duration, 7}, duration);
        EXPECT_EQ(o.transform().position(), (Vec3{duration, 7})) << "applied within the call";
        EXPECT_TRUE(h.IsComplete());
        EXPECT_FALSE(h.IsActive());
        h.OnComplete([&] { ++completions; });
        EXPECT_EQ(completions, 1) << "a callback on a finished tween runs at once";
        Frames(w, 2);
        EXPECT_EQ(completions, 1);
    }

    LogCapture log;
    Dial dial;
    // A duration that is not a number is treated like zero: the end value is applied within the
    // call and the problem is logged.
    EXPECT_TRUE(dial.To(3, std::nanf("")).IsComplete());
    EXPECT_EQ(dial.value, 3);
    EXPECT_TRUE(log.Contains("duration is not a finite number"));
}

TEST(Tween, RemovedTargetEndsSilently) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        World w;
        LogCapture log;
        Object& o = w.CreateObject("o");
        int completions = 0;
        TweenHandle h = Tweens::Move(o, {5, 0}, 1).OnComplete([&] { ++completions; });
        Frames(w, 3);
        if (immediate)
            w.DestroyImmediate(o);
        else
            w.Destroy(o);
        // Twelve frames are more than the remaining 0.7 s, so a tween that had outlived its target
        // would complete and be counted.
        Frames(w, 12);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsComplete());
        h.Kill(true); // no target to complete on: nothing happens
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(Tween, KillWithAndWithoutCompletion) {
    World w;
    Dial a, b;
    int completions = 0;
    TweenHandle ha = a.To(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Adds 10 where the other callback adds 1, so the total tells which of them ran: 10 means the
    // second alone, once.
    TweenHandle hb = b.To(10, 1).SetEase(Ease::Linear).OnComplete([&] { completions += 10; });
    Frames(w, 3);
    ha.Kill();
    // Passing true jumps to the end value and runs the callback before ending; the plain Kill
    // above does neither.
    hb.Kill(true);
    EXPECT_NEAR(a.value, 3, 1e-4f) << "killed where it was";
    EXPECT_EQ(b.value, 10) << "completed at its end value";
    EXPECT_EQ(completions, 10);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(ha.IsComplete());
    EXPECT_TRUE(hb.IsComplete());
    hb.Kill(true);
    Frames(w, 10);
    EXPECT_EQ(completions, 10) << "a finished tween completes once";
    EXPECT_NEAR(a.value, 3, 1e-4f);
}

// A stale handle must not reach the tween that reuses its record.
TEST(Tween, StaleHandleDoesNotTouchTheTweenReusingItsRecord) {
    World w;
    Dial dial;
    std::vector<TweenHandle> old;
    // The tweens are shorter than a frame, so all are over before the next batch starts. The large
    // number makes reuse of their records likely in whatever order they are handed out.
    for (int i = 0; i < 200; ++i) old.push_back(dial.To(1, 0.05f));
    Frames(w, 2);
    std::vector<TweenHandle> fresh;
    for (int i = 0; i < 200; ++i) fresh.push_back(dial.To(1, 1));
    for (auto& h : old) {
        EXPECT_FALSE(h.IsActive());
        // The record may by now belong to a tween of the second batch, so the handle has to notice
        // that its own tween is gone and do nothing.
        h.Kill();
    }
    for (auto& h : fresh) EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(w.GetService<TweenScheduler>().activeCount(), 200);
}

TEST(Tween, PunchScaleSwingsAndReturnsToTheStart) {
    struct Case {
        const char* name;
        float elasticity;
        bool swingsBelowStart;
    };
    for (const Case c : {Case{"elastic", 1, true}, Case{"no elasticity", 0, false}}) {
        SCOPED_TRACE(c.name);
        World w;
        Object& o = w.CreateObject("o");
        o.transform().SetLocalScale({2, 2, 1});
        TweenHandle h = Tweens::PunchScale(o, {1, 1, 0}, 1, 4, c.elasticity).SetEase(Ease::Linear);
        // Both extremes start at the resting scale, so a tween that does not swing one way leaves
        // that one at 2.
        float lowest = 2, highest = 2;
        for (int i = 0; i < 20; ++i) {
            // Steps of half the usual frame sample the swings more closely; twenty of them cover
            // the 1 s duration.
            w.Step(0.05f);
            lowest = std::min(lowest, o.transform().localScale().x);
            highest = std::max(highest, o.transform().localScale().x);
        }
        EXPECT_GT(highest, 2.5f);
        // Compares two truth values, so the case without elasticity also fails if the scale does
        // dip; the 0.01 margin ignores rounding around 2.
        EXPECT_EQ(lowest < 1.99f, c.swingsBelowStart) << lowest;
        EXPECT_TRUE(h.IsComplete());
        // Exact equality: the end is the starting scale itself, not a value left over from the
        // last swing.
        EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    }
}

TEST(Tween, TweenStartedFromACallbackRunsFromTheNextFrame) {
    World w;
    Dial first, second;
    TweenHandle next;
    // The callback runs while the scheduler is advancing its tweens, so a tween is added in the
    // middle of the pass.
    first.To(1, 0.1f).OnComplete([&] { next = second.To(10, 1).SetEase(Ease::Linear); });
    w.Step(kFrame);
    EXPECT_EQ(first.value, 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(second.value, 0) << "not advanced in the pass that started it";
    w.Step(kFrame);
    // One frame of 0.1 s out of 1 s over a distance of 10 gives 1; had the starting pass counted
    // as well, it would be 2.
    EXPECT_NEAR(second.value, 1, 1e-4f);
}

TEST(Tween, ExceptionInACallbackIsLoggedAndOthersRun) {
    World w;
    LogCapture log;
    Dial a, b;
    // Ends in the first frame and throws there, while the other tween is still running and has its
    // turn in the same pass.
    a.To(1, 0.1f).OnComplete([] { throw std::runtime_error("fuse blew"); });
    b.To(10, 1).SetEase(Ease::Linear);
    Frames(w, 2);
    EXPECT_EQ(log.Count("fuse blew"), 1);
    // Two frames make 0.2 of the way to 10, so the exception did not cost this tween a step.
    EXPECT_NEAR(b.value, 2, 1e-4f);
}

TEST(Tween, HandleOutlivingItsWorldReadsInactive) {
    // Declared outside the block so that it outlives the scheduler its tween ran in.
    TweenHandle h;
    {
        World w;
        Dial d;
        h = d.To(1, 1);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // Setters and Kill on such a handle have no effect and can still be chained; even Kill(true)
    // does not make it count as complete.
    h.SetEase(Ease::Linear).Kill(true);
    EXPECT_FALSE(h.IsComplete());
}
