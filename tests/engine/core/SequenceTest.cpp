/*
 * Steps small worlds by hand and checks at which frame a suspended sequence goes on, what ends it
 * and when its coroutine frame is destroyed. A test starts sequences on a Host, or on a behaviour
 * of its own, and moves time with Frames; the coroutine bodies report back through references to
 * the test's counters and traces. StartSequence runs a body at once up to its first wait, so a
 * sequence started before any Step has done its first part at frame 0. Sequences written as
 * capturing lambdas read their captures from the closure object, which therefore has to outlive
 * them.
 */
#include "engine/core/Sequence.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 0.1f; // five fixed steps a frame

// A behaviour whose Update runs a test's code, so sequences start where game scripts start them.
struct Host : Behaviour {
    // Stays empty in tests that need a host just to own sequences; calling an empty std::function
    // throws, hence the check in Update.
    std::function<void(Host&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

// Counts destroyed coroutine frames: a local of a sequence lives exactly as long as its frame.
struct FrameProbe {
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

using Trace = std::vector<std::string>;

// The awaiter is taken by value, so the coroutine frame holds its own copy and a const table entry
// can be passed in. resumedAt keeps the caller's starting value while the wait has not ended.
Sequence AwaitThenMark(SequenceWaitAwaiter wait, int& resumedAt) {
    co_await wait;
    resumedAt = Time::frameCount();
}

// Has no end of its own and goes on until something stops it. The first tick comes inside
// StartSequence and one more with each frame, so after n whole frames ticks is n + 1; the sums in
// the tests below rest on that.
Sequence Ticker(int& ticks, int& destroyed) {
    FrameProbe probe{&destroyed};
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

Sequence Inner(Trace& trace, int& destroyed, bool fail) {
    FrameProbe probe{&destroyed};
    trace.push_back("inner starts");
    co_await NextFrame();
    if (fail) throw std::runtime_error("inner failed");
    trace.push_back("inner ends");
}

// Shares the destroyed counter with Inner: 1 means the nested frame is gone while this one lives,
// 2 that both are gone.
Sequence Outer(Trace& trace, int& destroyed, bool fail) {
    FrameProbe probe{&destroyed};
    trace.push_back("outer starts");
    try {
        // The nested Sequence is a temporary of this statement, so its frame is gone before the
        // next trace line, and an exception from its body comes out of the co_await into this try
        // block.
        co_await Inner(trace, destroyed, fail);
    } catch (const std::exception& e) {
        trace.push_back(std::string("outer caught: ") + e.what());
    }
    trace.push_back("outer goes on at frame " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    trace.push_back("outer ends");
}

void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

} // namespace

TEST(Sequence, WaitsResumeOnGameTimeRealTimeFramesAndFixedSteps) {
    struct Case {
        const char* name;
        SequenceWaitAwaiter wait;
        float timeScale;
        // A wait of 0.25 s begun at 0.1 is due at 0.35, which frame 4 (0.4) is the first to pass.
        // At half speed frame 1 stands at 0.05, so the wait is due at 0.30, the game time of frame
        // 6.
        int resumesAt; // frame; 0: not within 12 frames
    };
    // each wait starts in the Update of frame 1 (game time 0.1 at scale 1)
    const Case cases[] = {
        {"game seconds", WaitSeconds(0.25f), 1, 4},
        {"game seconds at half speed", WaitSeconds(0.25f), 0.5f, 6},
        {"game seconds while paused", WaitSeconds(0.25f), 0, 0},
        {"real seconds while paused", WaitRealSeconds(0.25f), 0, 4},
        {"zero seconds: the next frame", WaitSeconds(0), 1, 2},
        {"negative seconds: the next frame", WaitSeconds(-1), 1, 2},
        {"zero seconds while paused: the next frame", WaitSeconds(0), 0, 2},
        {"next frame", NextFrame(), 1, 2},
        {"next fixed step", NextFixedStep(), 1, 2},
        {"next fixed step while paused", NextFixedStep(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.clock().timeScale = c.timeScale;
        int resumedAt = 0;
        auto& host = w.CreateObject("host").AddComponent<Host>();
        host.onUpdate = [&](Host& h) {
            // Update runs in every frame, so the check keeps this to one start. Starting inside
            // frame 1 is what makes "next frame" mean frame 2; a start before the first Step would
            // resume in frame 1.
            if (Time::frameCount() == 1) h.StartSequence(AwaitThenMark(c.wait, resumedAt));
        };
        Frames(w, 12);
        EXPECT_EQ(resumedAt, c.resumesAt);
    }
}

TEST(Sequence, NextFixedStepFromFixedUpdateEndsThatStep) {
    struct Stepper : Behaviour {
        int fixedSteps = 0, resumedAfter = -1;
        Sequence Wait() {
            co_await NextFixedStep();
            // Copies the count of steps begun so far: 2 if the wait ends with the step that asked,
            // 3 if it lasted until after the following FixedUpdate. The single frame has five
            // steps, so both outcomes could show.
            resumedAfter = fixedSteps;
        }
        void FixedUpdate() override {
            if (++fixedSteps == 2) StartSequence(Wait());
        }
    };
    World w;
    auto& s = w.CreateObject("s").AddComponent<Stepper>();
    Frames(w, 1);
    EXPECT_EQ(s.resumedAfter, 2) << "after the physics of the step that asked, not the next one";
}

TEST(Sequence, StartingAgainAfterTheFirstRunTakesNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitized builds give every frame to the heap, so a late use is caught";
#endif
    World w;
    Host& host = w.CreateObject("host").AddComponent<Host>();
    int resumedAt = 0;
    auto run = [&] {
        host.StartSequence(AwaitThenMark(NextFrame(), resumedAt));
        host.StartSequence(AwaitThenMark(WaitSeconds(0.2f), resumedAt));
        // Four frames are enough for the 0.2 s wait as well, so both sequences have ended and the
        // second run can take over their storage.
        Frames(w, 4);
    };
    run(); // the first run sizes the pools
    // Counts from here on, which leaves out the world, the host and the first run.
    const bench::AllocationScope allocations;
    run();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(resumedAt, 0);
}

TEST(Sequence, WaitUntilIsCheckedEachFrameFromTheNextOne) {
    World w;
    Host& host = w.CreateObject("host").AddComponent<Host>();
    bool open = true;
    int checks = 0, passedAt = 0;
    // The captures live in this closure and not in the coroutine frame, so the lambda is a named
    // local that stays alive while the sequence is suspended.
    auto gate = [&]() -> Sequence {
        // The comma operator counts the check first and then returns open. Frame 1 makes check 1
        // and passes; the second wait is checked in frames 2, 3 and 4, which gives the 4 expected
        // below, and passes in frame 5.
        co_await WaitUntil([&] { return ++checks, open; });
        passedAt = Time::frameCount();
        open = false;
        co_await WaitUntil([&] { return ++checks, open; });
        passedAt = Time::frameCount();
    };
    host.StartSequence(gate());
    EXPECT_EQ(checks, 0) << "an already true condition still waits for the next frame";
    Frames(w, 1);
    EXPECT_EQ(passedAt, 1);
    Frames(w, 3);
    EXPECT_EQ(checks, 4);
    open = true;
    Frames(w, 1);
    EXPECT_EQ(passedAt, 5);
}

TEST(Sequence, NestedSequenceRunsInlineToItsEnd) {
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "inner throws" : "inner ends");
        World w;
        LogCapture log;
        Host& host = w.CreateObject("host").AddComponent<Host>();
        Trace trace;
        int destroyed = 0;
        // Outer runs to its co_await, which starts Inner, and Inner runs to its own first wait,
        // all before StartSequence returns.
        SequenceHandle h = host.StartSequence(Outer(trace, destroyed, fail));
        EXPECT_EQ(trace, (Trace{"outer starts", "inner starts"})) << "runs at once to the first wait";
        Frames(w, 1);
        Trace expected{"outer starts", "inner starts", fail ? "outer caught: inner failed" : "inner ends",
                       "outer goes on at frame 1"};
        EXPECT_EQ(trace, expected) << "the outer sequence goes on in the same pass";
        EXPECT_EQ(destroyed, 1) << "the inner frame is gone once awaited";
        Frames(w, 1);
        EXPECT_EQ(trace.back(), "outer ends");
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(destroyed, 2);
        EXPECT_TRUE(log.lines().empty()) << "an exception caught by the outer sequence is not logged";
    }
}

TEST(Sequence, OwnerDeactivationAndRemovalStopIt) {
    struct Case {
        const char* name;
        std::function<void(World&, Object& parent, Object& o, Host&)> act;
        // Switching off the behaviour leaves its sequences running, while making the object or a
        // parent inactive ends them for good.
        bool keepsRunning;
        // World::Destroy takes effect at the end of the frame, so the ticker still gets its turn
        // there: 3 + 1 = 4 ticks. The other stopping acts work at once and leave 3.
        int ticksBeforeStop = 0; // ticks still due in the frame of the act
    };
    const std::vector<Case> cases = {
        {"owner switched off", [](World&, Object&, Object&, Host& b) { b.SetEnabled(false); }, true},
        {"object inactive", [](World&, Object&, Object& o, Host&) { o.SetActive(false); }, false},
        {"parent inactive", [](World&, Object& p, Object&, Host&) { p.SetActive(false); }, false},
        {"inactive and back at once",
         [](World&, Object&, Object& o, Host&) {
             // Nothing steps between the two calls, so the sequence has to end in the deactivation
             // itself; a check of the active flag made in the next pass would find the object
             // active and miss it.
             o.SetActive(false);
             o.SetActive(true);
         },
         false},
        {"owner removed (at the end of the frame)", [](World& w, Object&, Object&, Host& b) { w.Destroy(b); },
         false, 1},
        {"object removed at once", [](World& w, Object&, Object& o, Host&) { w.DestroyImmediate(o); }, false},
        {"StopAllSequences", [](World&, Object&, Object&, Host& b) { b.StopAllSequences(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Object& parent = w.CreateObject("parent");
        Object& o = w.CreateObject("o", &parent);
        Host& b = o.AddComponent<Host>();
        int ticks = 0, destroyed = 0;
        SequenceHandle h = b.StartSequence(Ticker(ticks, destroyed));
        Frames(w, 2);
        ASSERT_EQ(ticks, 3);
        // One case destroys the object, after which o and b dangle. The Ref reads as empty then,
        // so the reactivation below can test it first.
        Ref<Object> object(o);
        c.act(w, parent, o, b);
        Frames(w, 3);
        EXPECT_EQ(h.IsRunning(), c.keepsRunning);
        // A surviving ticker has 1 tick from the start, 2 from the frames before the act and 3
        // from those after it.
        EXPECT_EQ(ticks, c.keepsRunning ? 6 : 3 + c.ticksBeforeStop);
        EXPECT_EQ(destroyed, c.keepsRunning ? 0 : 1) << "a stopped sequence's frame is destroyed";
        // Both levels are switched on again, whichever of them the case switched off, so that a
        // sequence merely paused by inactivity would tick once more and be noticed.
        parent.SetActive(true);
        if (object) object->SetActive(true);
        Frames(w, 1);
        EXPECT_EQ(ticks, c.keepsRunning ? 7 : 3 + c.ticksBeforeStop) << "reactivation does not revive it";
    }
}

TEST(Sequence, SequencesStopThemselvesAndEachOther) {
    World w;
    Host& a = w.CreateObject("a").AddComponent<Host>();
    Host& b = w.CreateObject("b").AddComponent<Host>();
    int ticks = 0, destroyed = 0, selfSteps = 0;
    SequenceHandle victim = b.StartSequence(Ticker(ticks, destroyed));
    // Filled when StartSequence returns, yet read inside the coroutine. That works because the
    // body waits a frame before it uses the handle.
    SequenceHandle self;
    auto stopper = [&]() -> Sequence {
        FrameProbe probe{&destroyed};
        co_await NextFrame();
        victim.Stop();
        // The coroutine is running at this point, so its frame cannot be destroyed yet. The stop
        // takes effect at the next co_await, where the frame goes and the second increment is
        // never reached.
        self.Stop();
        ++selfSteps; // runs on to its next suspension
        co_await NextFrame();
        ++selfSteps;
    };
    self = a.StartSequence(stopper());
    Frames(w, 1);
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(destroyed, 2);
    Frames(w, 2);
    EXPECT_EQ(selfSteps, 1);
    EXPECT_EQ(ticks, 2) << "the victim, started first, ticked once more in the pass before it was stopped";

    // regression: a predicate stopping its own sequence used to destroy the frame it runs in
    SequenceHandle waiter;
    auto stopsInPredicate = [&]() -> Sequence {
        FrameProbe probe{&destroyed};
        co_await WaitUntil([&] {
            waiter.Stop();
            // The stop outweighs the true result: the wait is over but the body does not go on, so
            // selfSteps stays at 1 while the frame is still destroyed.
            return true;
        });
        ++selfSteps;
    };
    waiter = a.StartSequence(stopsInPredicate());
    Frames(w, 2);
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(selfSteps, 1);

    LogCapture log;
    int other = 0, otherDestroyed = 0;
    SequenceHandle bs = b.StartSequence(Ticker(other, otherDestroyed));
    a.StopSequence(bs);
    EXPECT_TRUE(bs.IsRunning()) << "a behaviour stops only its own sequences";
    EXPECT_TRUE(log.Contains("belongs to \"b\""));
}

TEST(Sequence, SequenceStartedDuringThePassWaitsForTheNextOne) {
    World w;
    Host& a = w.CreateObject("a").AddComponent<Host>();
    Host& b = w.CreateObject("b").AddComponent<Host>();
    Trace trace;
    auto late = [&]() -> Sequence {
        trace.push_back("late starts at frame " + std::to_string(Time::frameCount()));
        // A wait of zero seconds is already due, so this sequence would go on within frame 1 if
        // the running pass also took in sequences added to it.
        co_await WaitSeconds(0);
        trace.push_back("late resumes at frame " + std::to_string(Time::frameCount()));
    };
    auto early = [&]() -> Sequence {
        co_await NextFrame();
        b.StartSequence(late());
    };
    a.StartSequence(early());
    Frames(w, 3);
    EXPECT_EQ(trace, (Trace{"late starts at frame 1", "late resumes at frame 2"}));
}

TEST(Sequence, ExceptionIsLoggedAndEndsOnlyThatSequence) {
    struct Case {
        const char* name;
        int throwAt; // 0: before the first wait, n: at the n-th frame
        bool fromPredicate;
    };
    for (const Case c :
         {Case{"at start", 0, false}, Case{"after waits", 2, false}, Case{"in a WaitUntil", 2, true}}) {
        SCOPED_TRACE(c.name);
        World w;
        LogCapture log;
        Object& parent = w.CreateObject("Level");
        Host& thrower = w.CreateObject("Thrower", &parent).AddComponent<Host>();
        Host& bystander = w.CreateObject("Bystander").AddComponent<Host>();
        int ticks = 0, destroyed = 0, throwerDestroyed = 0;
        bystander.StartSequence(Ticker(ticks, destroyed));
        auto failing = [&]() -> Sequence {
            FrameProbe probe{&throwerDestroyed};
            // The index counts finished waits: 0 throws inside StartSequence, 2 throws on resuming
            // in frame 2. In the predicate case the loop stays in its first round, because the
            // condition never becomes true and throws in frame 2.
            for (int frame = 0;; ++frame) {
                if (frame == c.throwAt && !c.fromPredicate) throw std::runtime_error("lever jammed");
                if (c.fromPredicate)
                    co_await WaitUntil([&] {
                        if (Time::frameCount() == c.throwAt) throw std::runtime_error("lever jammed");
                        return false;
                    });
                else
                    co_await NextFrame();
            }
        };
        // With throwAt 0 the exception is raised during this call; it is logged instead of
        // reaching the caller, and the handle that comes back is not running.
        SequenceHandle h = thrower.StartSequence(failing());
        Frames(w, 4);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(throwerDestroyed, 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].kind, LogKind::Exception);
        EXPECT_NE(log.lines()[0].text.find("\"Level/Thrower\""), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("lever jammed"), std::string::npos);
        // One tick from the start and four from the frames, so the failure cost the bystander no
        // turn.
        EXPECT_EQ(ticks, 5) << "the other sequence goes on";
    }
}

TEST(Sequence, AwaitsATweenUntilItCompletesOrIsKilled) {
    struct Case {
        const char* name;
        float duration;
        bool kill;
        // A 0.35 s tween started before the first Step reaches its end in frame 4, and the
        // sequence goes on in frame 5. The killed one ends between frames 2 and 3 and resumes in
        // frame 3.
        int resumesAt; // frame; 0: at once, inside StartSequence
    };
    for (const Case c :
         {Case{"completes", 0.35f, false, 5}, Case{"killed", 1, true, 3}, Case{"zero length", 0, false, 0}}) {
        SCOPED_TRACE(c.name);
        World w;
        Object& o = w.CreateObject("platform");
        Host& host = o.AddComponent<Host>();
        TweenHandle tween;
        // Starts at -1 because 0 is a real result here, that of a zero-length tween which does not
        // suspend the sequence.
        int resumedAt = -1;
        float yAtResume = -1;
        auto ride = [&]() -> Sequence {
            tween = Tweens::MoveY(o, 2, c.duration);
            co_await tween;
            resumedAt = Time::frameCount();
            yAtResume = o.transform().position().y;
        };
        host.StartSequence(ride());
        Frames(w, 2);
        if (c.kill) tween.Kill();
        Frames(w, 4);
        EXPECT_EQ(resumedAt, c.resumesAt);
        // A killed tween leaves the object partway, so there is no end position to compare.
        if (!c.kill) {
            EXPECT_EQ(yAtResume, 2);
        }
    }
}

TEST(Sequence, BadStartsAndWaitsAreReported) {
    World w;
    LogCapture log;
    Object& o = w.CreateObject("Crate");
    Host& host = o.AddComponent<Host>();
    o.SetActive(false);
    int destroyed = 0, ticks = 0;
    // Calling Ticker creates the coroutine suspended; a refused start discards it before the first
    // line runs, so even its probe is not constructed.
    SequenceHandle h = host.StartSequence(Ticker(ticks, destroyed));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(ticks, 0) << "the body never ran";
    EXPECT_TRUE(log.Contains("\"Crate\": the object is inactive"));

    o.SetActive(true);
    int resumedAt = 0;
    // The bad wait is reported and then treated like one that is already due, so the sequence
    // resumes in frame 1 and is not stuck.
    host.StartSequence(AwaitThenMark(WaitSeconds(std::nanf("")), resumedAt));
    EXPECT_TRUE(log.Contains("not a finite number"));
    Frames(w, 1);
    EXPECT_EQ(resumedAt, 1);
}

TEST(Sequence, WorldGoesAwayWithLiveSequences) {
    // Declared outside the block because the probes still write to it while the world is being
    // torn down.
    int destroyed = 0;
    Trace trace;
    {
        World w;
        Object& o = w.CreateObject("o");
        Host& host = o.AddComponent<Host>();
        int ticks = 0;
        host.StartSequence(Ticker(ticks, destroyed));
        host.StartSequence(Outer(trace, destroyed, false)); // suspended inside a nested sequence
        auto onTween = [&]() -> Sequence {
            FrameProbe probe{&destroyed};
            co_await Tweens::Move(o, {1, 1}, 5);
        };
        host.StartSequence(onTween());
        Frames(w, 1);
        // Adds two live frames, as this Outer is suspended inside its Inner. With the ticker, the
        // first Outer and the tween's waiter that makes 5, and the Inner already finished brings
        // the total to 6.
        host.StartSequence(Outer(trace, destroyed, false));
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 6) << "every live frame is destroyed with the world";
}
