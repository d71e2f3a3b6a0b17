/*
 * Checks which contact callbacks the physics world sends, to whom, in what order and with what
 * data. Most tests build a small Scene, attach recorders that write each callback into a shared
 * log as text, step the scene and compare the entries of one object; marks put into the log show
 * on which side of an action a callback fell. A pair begins with Enter in one step, gets Stay in
 * the following ones and closes with Exit. Later tests remove, disable or throw from inside
 * callbacks, and write to scenes that have fallen asleep.
 */
#include "PhysicsScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace physics_test;

namespace {

// "a" rests on the static "b" (touching from the first step) unless a case moves it.
struct ContactCase {
    const char* name;
    // Does all the stepping itself; the runner only builds the scene before it and compares
    // afterwards.
    std::function<void(Scene&, Object& a, Object& b)> act;
    // The expected log of either side, in order. Marks belong to no object and so appear in both
    // lists.
    Calls a, b;
};

// Each case gets a new scene, so no pair survives into the next one. The trigger flag applies to
// "b" alone, which is enough to make the whole pair a trigger pair.
void RunContactCases(const std::vector<ContactCase>& cases, bool trigger) {
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object& b = s.Box("b", {0, 0}, {4, 1}, false, trigger);
        // The lower box reaches up to y 0.5 and this one down to 0.5, so they touch without having
        // to fall first.
        Object& a = s.Box("a", {0, 1}, {1, 1});
        // Recorders go in before the case acts, or the Enter of the first step would be missed.
        s.Record(a);
        s.Record(b);
        c.act(s, a, b);
        // Read from the log by name, so it works even when the case has destroyed the object.
        EXPECT_EQ(s.Of("a"), c.a);
        EXPECT_EQ(s.Of("b"), c.b);
    }
}

} // namespace

TEST(Contacts, SolidPairsGetEnterStayExitOverFixedSteps) {
    auto away = [](Object& o) { o.transform().SetPosition({0, 10, 0}); };
    std::vector<ContactCase> cases = {
        {"enter, stay every step, exit when moved apart",
         [&](Scene& s, Object& a, Object&) {
             // Enter in the first step, Stay in the second and third.
             s.Step(3);
             away(a);
             // The first step gives Exit; the second shows that nothing follows it.
             s.Step(2);
         },
         {"a.CollisionEnter(b)", "a.CollisionStay(b)", "a.CollisionStay(b)", "a.CollisionExit(b)"},
         {"b.CollisionEnter(a)", "b.CollisionStay(a)", "b.CollisionStay(a)", "b.CollisionExit(a)"}},
        {"switching the collider off ends the pair at once; on again begins it",
         [&](Scene& s, Object& a, Object&) {
             s.Step();
             s.Mark("--off");
             a.GetComponent<BoxCollider>()->SetEnabled(false);
             s.Step();
             s.Mark("--on");
             a.GetComponent<BoxCollider>()->SetEnabled(true);
             s.Step();
         },
         {"a.CollisionEnter(b)", "--off", "a.CollisionExit(b)", "--on", "a.CollisionEnter(b)"},
         {"b.CollisionEnter(a)", "--off", "b.CollisionExit(a)", "--on", "b.CollisionEnter(a)"}},
        {"an inactive object hears nothing; the other side gets Exit",
         [&](Scene& s, Object& a, Object&) {
             s.Step();
             s.Mark("--off");
             // "a" gets no Exit, so a behaviour that counts open contacts cannot rely on Exit when
             // its own object is deactivated. Activating it again starts a new pair with Enter.
             a.SetActive(false);
             s.Step();
             s.Mark("--on");
             a.SetActive(true);
             s.Step();
         },
         {"a.CollisionEnter(b)", "--off", "--on", "a.CollisionEnter(b)"},
         {"b.CollisionEnter(a)", "--off", "b.CollisionExit(a)", "--on", "b.CollisionEnter(a)"}},
        {"switching the body off ends its contacts",
         [&](Scene& s, Object& a, Object&) {
             s.Step();
             s.Mark("--off");
             // The collider stays enabled here, yet the pair ends, and it returns with Enter, not
             // with Stay.
             a.GetComponent<Rigidbody>()->SetEnabled(false);
             s.Step();
             s.Mark("--on");
             a.GetComponent<Rigidbody>()->SetEnabled(true);
             s.Step();
         },
         {"a.CollisionEnter(b)", "--off", "a.CollisionExit(b)", "--on", "a.CollisionEnter(b)"},
         {"b.CollisionEnter(a)", "--off", "b.CollisionExit(a)", "--on", "b.CollisionEnter(a)"}},
        {"removing the collider at once: the other side gets Exit",
         [&](Scene& s, Object& a, Object&) {
             s.Step();
             s.Mark("--");
             // The recorder sits on the object, not on the collider, so "a" is still there to hear
             // its own Exit.
             s.world.DestroyImmediate(*a.GetComponent<BoxCollider>());
             s.Step();
         },
         {"a.CollisionEnter(b)", "--", "a.CollisionExit(b)"},
         {"b.CollisionEnter(a)", "--", "b.CollisionExit(a)"}},
        {"removing the object at the end of the frame: the other side gets Exit",
         [&](Scene& s, Object& a, Object&) {
             s.Step();
             s.Mark("--");
             // Destroy waits for the end of the frame: the next step still delivers Stay to both
             // sides, and only then does the object go. In the second step "b" alone is left to
             // hear Exit. The reference to "a" must not be used after stepping.
             s.world.Destroy(a);
             s.Step(2);
         },
         {"a.CollisionEnter(b)", "--", "a.CollisionStay(b)"},
         {"b.CollisionEnter(a)", "--", "b.CollisionStay(a)", "b.CollisionExit(a)"}},
        {"a switched-off behaviour still gets contacts",
         [&](Scene& s, Object& a, Object&) {
             // Switching a behaviour off does not mute its contact callbacks, so a hook that
             // should stay quiet has to check that itself.
             a.GetComponent<ContactRecorder>()->SetEnabled(false);
             s.Step(2);
         },
         {"a.CollisionEnter(b)", "a.CollisionStay(b)"},
         {"b.CollisionEnter(a)", "b.CollisionStay(a)"}},
        {"a collider removed and made again keeps working",
         [&](Scene& s, Object& a, Object&) {
             s.Step();
             s.world.DestroyImmediate(*a.GetComponent<BoxCollider>());
             // There is no step between the removal and this mark, so an Exit logged before it was
             // sent from within DestroyImmediate.
             s.Mark("--");
             // The new collider joins the existing body and forms a new pair; the recorder need
             // not be added again.
             s.AddBox(a);
             s.Step();
         },
         {"a.CollisionEnter(b)", "a.CollisionExit(b)", "--", "a.CollisionEnter(b)"},
         {"b.CollisionEnter(a)", "b.CollisionExit(a)", "--", "b.CollisionEnter(a)"}},
    };
    RunContactCases(cases, false);
}

TEST(Contacts, TriggerPairsGetTriggerCallbacks) {
    std::vector<ContactCase> cases = {
        {"enter, stay, exit",
         [](Scene& s, Object& a, Object&) {
             s.Step(2);
             a.transform().SetPosition({0, 10, 0});
             s.Step();
         },
         {"a.TriggerEnter(b)", "a.TriggerStay(b)", "a.TriggerExit(b)"},
         {"b.TriggerEnter(a)", "b.TriggerStay(a)", "b.TriggerExit(a)"}},
        {"turning a solid pair into a trigger pair ends one and begins the other",
         [](Scene& s, Object&, Object& b) {
             s.Step();
             // A plain write to the field, taken up in the next step. There the old kind of pair
             // ends before the new kind begins.
             b.GetComponent<BoxCollider>()->isTrigger = false;
             s.Mark("--");
             s.Step();
         },
         {"a.TriggerEnter(b)", "--", "a.TriggerExit(b)", "a.CollisionEnter(b)"},
         {"b.TriggerEnter(a)", "--", "b.TriggerExit(a)", "b.CollisionEnter(a)"}},
    };
    RunContactCases(cases, true);
}

TEST(Contacts, ReachTheBodyObjectWhenTheColliderIsOnAChild) {
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    Object& body = s.Make("body", {0, 1});
    // Without gravity the body stays where it was placed, just touching the ground.
    body.AddComponent<Rigidbody>().gravityScale = 0;
    Object& feet = s.Make("feet", {0, 1}, &body);
    s.AddBox(feet);
    s.Record(body);
    s.Record(feet);
    s.Record(ground);
    s.Step();
    // The object with the collider and the one with the body both hear the contact, but the ground
    // hears it once, naming the collider's object.
    EXPECT_EQ(s.Of("feet"), Calls{"feet.CollisionEnter(ground)"});
    EXPECT_EQ(s.Of("body"), Calls{"body.CollisionEnter(ground)"});
    EXPECT_EQ(s.Of("ground"), Calls{"ground.CollisionEnter(feet)"});
    EXPECT_EQ(feet.GetComponent<BoxCollider>()->attachedRigidbody(), body.GetComponent<Rigidbody>());
}

TEST(Contacts, TwoCollidersOnOneBodyAreTwoPairs) {
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    Object& a = s.Box("a", {0, 1}, {1, 1});
    // The centre lands at 1, 0.75, so the bottom edge is at 0.75 - 0.25 = 0.5, level with the
    // first box. Both boxes touch the ground side by side.
    s.AddBox(a, {0.5f, 0.5f}).offset = {1, -0.25f};
    s.Record(ground);
    s.Step();
    // Callbacks come per pair of colliders, not per pair of bodies, so the same name is heard
    // twice.
    EXPECT_EQ(s.Of("ground"), (Calls{"ground.CollisionEnter(a)", "ground.CollisionEnter(a)"}));
    EXPECT_EQ(s.physics().contactCount(), 2);
}

namespace {

// Registered hearers, whose Stay is called through their type's own calls.
struct StayHearer : Behaviour {
    std::vector<Collision> heard;
    // Stores a copy, as the test reads the collisions after the step is over.
    void OnCollisionStay(Collision& c) override { heard.push_back(c); }
};
BRIMBLE_COMPONENT_NAMED(StayHearer, "ContactsTest.StayHearer");
struct TriggerStayHearer : Behaviour {
    std::vector<Collider*> heard;
    void OnTriggerStay(Collider& other) override { heard.push_back(&other); }
};
BRIMBLE_COMPONENT_NAMED(TriggerStayHearer, "ContactsTest.TriggerStayHearer");
struct CountingStayHearer : Behaviour {
    int heard = 0;
    void OnCollisionStay(Collision&) override { ++heard; }
};
BRIMBLE_COMPONENT_NAMED(CountingStayHearer, "ContactsTest.CountingStayHearer");
// Not registered: its own hook, not its registered base's, must be heard.
struct DerivedStayHearer : StayHearer {
    // Counted apart from the inherited list, so a call that went to the base's hook would show
    // there instead.
    int own = 0;
    void OnCollisionStay(Collision&) override { ++own; }
};

} // namespace

TEST(Contacts, StayReachesTheHooksOfRegisteredAndUnregisteredTypes) {
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {8, 1}, false);
    // A static trigger in the same place as box "c", so that box has a solid pair with the ground
    // and a trigger pair with the zone at once.
    Object& zone = s.Box("zone", {3, 1}, {1, 1}, false, true);
    Object& a = s.Box("a", {-3, 1});
    Object& b = s.Box("b", {0, 1});
    Object& c = s.Box("c", {3, 1});
    auto& onA = a.AddComponent<StayHearer>();
    auto& onGround = ground.AddComponent<CountingStayHearer>();
    auto& onB = b.AddComponent<DerivedStayHearer>();
    auto& onC = c.AddComponent<TriggerStayHearer>();
    auto& onZone = zone.AddComponent<TriggerStayHearer>();
    s.Step(4); // the pairs begin in the first step: Stay in the three after it
    ASSERT_EQ(onA.heard.size(), 3u);
    EXPECT_EQ(onA.heard[2].collider, ground.GetComponent<BoxCollider>());
    // The naming is from the other side's view: collider is what was hit, while otherRigidbody is
    // the hearer's own body.
    EXPECT_EQ(onA.heard[2].otherRigidbody, a.GetComponent<Rigidbody>());
    EXPECT_NEAR(onA.heard[2].normal.y, 1, 1e-4);
    EXPECT_EQ(onA.heard[2].contactCount, 2);
    EXPECT_EQ(onGround.heard, 3 * 3); // a, b and c each rest on it
    EXPECT_EQ(onB.own, 3);
    // An entry here would mean the call was bound to the registered base type instead of the
    // object's real type.
    EXPECT_TRUE(onB.heard.empty());
    EXPECT_EQ(onC.heard, std::vector<Collider*>(3, zone.GetComponent<BoxCollider>()));
    EXPECT_EQ(onZone.heard, std::vector<Collider*>(3, c.GetComponent<BoxCollider>()));
}

TEST(Contacts, CollisionCarriesNormalPointsAndRelativeVelocity) {
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    // The bottom edge starts at 0.7, a gap of 0.2 above the ground. At speed 5 it closes in about
    // 0.04 seconds, within the few steps allowed below.
    Object& a = s.Make("a", {0, 1.2f});
    auto& rb = a.AddComponent<Rigidbody>();
    s.AddBox(a);
    rb.SetVelocity({0, -5});
    struct Grab : Behaviour {
        std::vector<Collision> got;
        void OnCollisionEnter(Collision& c) override { got.push_back(c); }
    };
    auto& onA = a.AddComponent<Grab>();
    auto& onGround = ground.AddComponent<Grab>();
    // Stops at the first contact, so the velocity checked is that of the impact.
    for (int i = 0; i < 5 && onA.got.empty(); ++i) s.Step();
    ASSERT_EQ(onA.got.size(), 1u);
    ASSERT_EQ(onGround.got.size(), 1u);
    const Collision& c = onA.got[0];
    EXPECT_EQ(c.collider, ground.GetComponent<BoxCollider>());
    // The ground has no Rigidbody, so this is null; callbacks must test it before use.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, &rb);
    EXPECT_NEAR(c.normal.y, 1, 1e-4); // from the ground up to the box
    // Both sides get the same contact with the normal turned round, pointing towards the hearer.
    EXPECT_NEAR(onGround.got[0].normal.y, -1, 1e-4);
    // Measured as the other side's velocity minus the hearer's: 0 - (-5) = 5, with a little room
    // in the bound.
    EXPECT_GT(c.relativeVelocity.y, 4.9f); // the ground "comes up" at the falling box
    EXPECT_EQ(c.contactCount, 2);
    for (auto& p : c.contacts()) EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
}

TEST(Contacts, CollisionMatrixAndLayerChanges) {
    // Loads the layer names and the matrix, so it has to come before the lookups by name.
    Layers::Reload();
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    Object& a = s.Box("a", {0, 1}, {1, 1});
    s.Record(a);
    a.layer = Layers::NameToLayer("Player");
    ground.layer = Layers::NameToLayer("PassableDetector");
    s.Step(2);
    EXPECT_EQ(s.Of("a"), Calls{}) << "the file's matrix ignores Player against PassableDetector";

    // Nothing moves in this test. The write to the layer alone begins the pair, and the next one
    // ends it: Enter and Stay in these two steps, Exit in the two after.
    ground.layer = Layers::NameToLayer("Environment");
    s.Step(2);
    ground.layer = Layers::NameToLayer("PassableDetector");
    s.Step(2);
    EXPECT_EQ(s.Of("a"),
              (Calls{"a.CollisionEnter(ground)", "a.CollisionStay(ground)", "a.CollisionExit(ground)"}));
}

TEST(Contacts, CallbacksMayRemoveEitherSideWithoutHarm) {
    struct Remover : Behaviour {
        bool removeOther = false;
        void OnCollisionEnter(Collision& c) override {
            // Destroys an object while the step is still handing out callbacks for it, which is
            // the situation under test.
            world().DestroyImmediate(removeOther ? c.collider->gameObject() : gameObject());
        }
    };
    for (bool removeOther : {false, true}) {
        SCOPED_TRACE(removeOther ? "removes the other" : "removes itself");
        Scene s;
        Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
        Object& a = s.Box("a", {0, 1});
        Object& c = s.Box("c", {1.5f, 1});
        s.Record(ground);
        a.AddComponent<Remover>().removeOther = removeOther;
        s.Step(2);
        // removing the ground ends c's pair too; removing "a" leaves c's
        EXPECT_EQ(s.physics().contactCount(), removeOther ? 0 : 1);
        Calls groundHeardOfA;
        for (auto& e : s.Of("ground"))
            if (e.find("(a)") != std::string::npos) groundHeardOfA.push_back(e);
        // Which side hears Enter first is left open. If "a" removes itself first, the ground may
        // hear nothing of it; but once the ground got Enter, it must get the matching Exit as
        // well.
        if (!removeOther && !groundHeardOfA.empty()) {
            EXPECT_EQ(groundHeardOfA, (Calls{"ground.CollisionEnter(a)", "ground.CollisionExit(a)"}));
        }
        // Box "c" is not a target in either round, so its collider must outlive both.
        EXPECT_TRUE(c.GetComponent<BoxCollider>()->isLive());
    }
}

TEST(Contacts, ExceptionInACallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour {
        void OnCollisionEnter(Collision&) override { throw std::runtime_error("boom"); }
    };
    Scene s;
    // Has to exist before the step, as the message is logged during it.
    LogCapture capture;
    s.Box("ground", {0, 0}, {4, 1}, false);
    Object& a = s.Box("a", {0, 1});
    a.AddComponent<Thrower>();
    // Added after the thrower on the same object, so its entry shows that the exception did not
    // stop the remaining hearers.
    s.Record(a);
    s.Step();
    // The line names the hook, the object and the exception's text.
    EXPECT_TRUE(capture.Contains("OnCollisionEnter of \"a\": boom"));
    EXPECT_EQ(s.Of("a"), Calls{"a.CollisionEnter(ground)"});
}

// Stay for a sleeping pair reuses what was read while nothing changed; lowering the static ground
// under the sleeping box (which does not wake it) must still show in the pair's separation.
TEST(Contacts, StayOfASleepingPairFollowsItsMovedStaticSide) {
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    Object& a = s.Make("a", {0, 1});
    auto& rb = a.AddComponent<Rigidbody>();
    s.AddBox(a);
    struct Last : Behaviour {
        Collision got;
        int stays = 0;
        void OnCollisionStay(Collision& c) override {
            // Keeps a copy of the latest contact, to be compared after later steps.
            got = c;
            ++stays;
        }
    };
    auto& onA = a.AddComponent<Last>();
    // The limit keeps a body that stays awake from looping forever; the assertion after it then
    // fails the test.
    for (int i = 0; i < 200 && !rb.isSleeping(); ++i) s.Step();
    ASSERT_TRUE(rb.isSleeping());
    s.Step();
    Collision asleep = onA.got;
    ASSERT_EQ(asleep.contactCount, 2);
    s.Step(3);
    // Compared exactly, not within a tolerance, since neither side moved.
    EXPECT_EQ(onA.got.points[0].point, asleep.points[0].point); // nothing moved: the same contact

    ground.transform().SetPosition({0, -0.1f, 0});
    int before = onA.stays;
    s.Step();
    // Sleeping does not stop Stay: one step still gives exactly one call.
    ASSERT_EQ(onA.stays, before + 1);
    // The box stays put and the ground drops by 0.1, so the separation grows by the same 0.1.
    float gap = onA.got.points[0].separation - asleep.points[0].separation;
    EXPECT_NEAR(gap, 0.1f, 0.01f) << "the contact did not follow the moved ground";
}

// A step after which nothing was written compares no fields; a write while the whole scene sleeps
// must still be taken up at the next step.
TEST(Contacts, WritesWhileEverythingSleepsTakeEffectAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Object& a, Object& ground)> write;
        Calls a;
    };
    const std::vector<Case> cases = {
        {"a collider turned into a trigger",
         [](Object& a, Object&) { a.GetComponent<BoxCollider>()->isTrigger = true; },
         {"a.CollisionExit(ground)", "a.TriggerEnter(ground)"}},
        {"the ground's layer set to one the matrix ignores",
         [](Object&, Object& ground) { ground.layer = Layers::NameToLayer("PassableDetector"); },
         {"a.CollisionExit(ground)"}},
        {"the body switched to kinematic",
         [](Object& a, Object&) { a.GetComponent<Rigidbody>()->bodyType = BodyType::Kinematic; },
         {"a.CollisionExit(ground)"}},
    };
    Layers::Reload();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
        Object& a = s.Make("a", {0, 1});
        // Needed by the layer case: the matrix ignores the pair of Player and PassableDetector, so
        // this side must be set beforehand.
        a.layer = Layers::NameToLayer("Player");
        auto& rb = a.AddComponent<Rigidbody>();
        s.AddBox(a);
        for (int i = 0; i < 200 && !rb.isSleeping(); ++i) s.Step();
        ASSERT_TRUE(rb.isSleeping());
        // Steps in which nothing is written, so the write below meets a scene that has fully
        // settled.
        s.Step(2);
        s.Record(a); // heard from here on: the pair began before, so it only ends
        // The body is asleep and nothing moves, so the written field is the only thing that can
        // change the pair.
        c.write(a, ground);
        s.Step();
        EXPECT_EQ(s.Of("a"), c.a);
    }
}

// A Stay hearer is looked up once, when its pair begins: once removed it must not be called again,
// even when a new hearer takes its place (it hears from its next contact on).
TEST(Contacts, RemovedStayHearerIsNotCalledAgain) {
    struct Remover : Behaviour {
        std::function<void()> act;
        void OnCollisionStay(Collision&) override {
            // The exchange empties act before the call, so the removal runs once even though this
            // hook is called for two pairs in every step.
            if (act) std::exchange(act, nullptr)();
        }
    };
    struct Case {
        const char* name;
        bool duringStay; // removed by another hearer's Stay, else between steps
        bool replace;    // a new recorder added in its place
    };
    const std::vector<Case> cases = {
        {"removed between steps", false, false},
        {"removed between steps, a new one in its place", false, true},
        {"removed by another hearer's Stay", true, false},
        {"removed by another hearer's Stay, a new one in its place", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object& ground = s.Box("ground", {0, 0}, {8, 1}, false);
        auto& remover = ground.AddComponent<Remover>();
        Object& a = s.Box("a", {-1.5f, 1});
        Object& b = s.Box("b", {1.5f, 1});
        s.Record(a);
        s.Record(b);
        // Enter, then one Stay: both pairs now have their hearers looked up, which is the state
        // the removal has to deal with.
        s.Step(2);
        auto remove = [&] {
            s.Mark("--removed");
            // Both recorders go at once. When this runs inside the Stay of one pair, the other may
            // still be waiting for its turn in the same step.
            for (Object* o : {&a, &b}) {
                s.world.DestroyImmediate(*o->GetComponent<ContactRecorder>());
                if (c.replace) s.Record(*o);
            }
        };
        if (c.duringStay)
            remover.act = remove;
        else
            remove();
        s.Step(2);
        Calls after;
        bool removed = false;
        for (auto& e : s.log) {
            // A replacement writes the same text as the old recorder, so this also catches a new
            // hearer called for a pair that began before it.
            if (removed && e.find("Stay") != std::string::npos) after.push_back(e);
            removed = removed || e == "--removed";
        }
        // Without this the test would pass with an empty list if the removal had not run at all.
        EXPECT_TRUE(removed);
        EXPECT_EQ(after, Calls{});
        // Removing hearers must not end the pairs themselves.
        EXPECT_EQ(s.physics().contactCount(), 2);
    }
}

// A hearer that ends its own pair (switching the other collider off) sends Exit to both sides at
// once; the hearers after it in that step get no Stay for the pair that has ended.
TEST(Contacts, PairEndedByOneSidesOnlyHearerIsNotHeardOnTheOther) {
    // one hearer a side, the walked path: the side heard first switches the other collider off
    struct Switcher : Behaviour {
        int stays = 0;
        void OnCollisionStay(Collision& c) override {
            ++stays;
            c.collider->SetEnabled(false);
        }
    };
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    Object& a = s.Box("a", {0, 1});
    auto& onGround = ground.AddComponent<Switcher>();
    auto& onA = a.AddComponent<Switcher>();
    s.Step(3);
    // The pair begins in the first step and gets Stay in the second, where whichever side is
    // called first ends it. The sum is 1 without fixing which side that is.
    EXPECT_EQ(onGround.stays + onA.stays, 1);
}

TEST(Contacts, PairEndedDuringItsStayIsNotHeardAfterItsExit) {
    struct Switcher : Behaviour {
        void OnCollisionStay(Collision& c) override { c.collider->SetEnabled(false); }
    };
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {4, 1}, false);
    Object& a = s.Box("a", {0, 1});
    // The switcher is added before the recorder on both objects, so on each of them a hearer
    // follows the one that ends the pair.
    for (Object* o : {&ground, &a}) {
        o->AddComponent<Switcher>();
        s.Record(*o);
    }
    s.Step(2);
    for (const char* name : {"ground", "a"}) {
        SCOPED_TRACE(name);
        Calls heard = s.Of(name);
        auto exit = std::find_if(heard.begin(), heard.end(),
                                 [](const std::string& e) { return e.find("Exit") != std::string::npos; });
        // Both sides must get their Exit, including the one whose collider was switched off.
        ASSERT_NE(exit, heard.end());
        // Counts from the Exit onwards. A Stay logged before it is allowed, as one side may be
        // heard before the pair ends.
        EXPECT_EQ(std::count_if(exit, heard.end(),
                                [](const std::string& e) { return e.find("Stay") != std::string::npos; }),
                  0);
    }
}
