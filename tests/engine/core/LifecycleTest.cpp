/*
 * Drives small worlds through creation, activation, stepping and destruction, and compares what
 * the components were told with an expected result. The scenario table logs hooks as text in one
 * shared list, which is cleared before each scenario and often again after its setup, so only the
 * calls of interest are compared. The later tests count updates, filter the log for Start, or
 * watch references turn null.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all Recorders, so the order between different objects shows up as well as the order
// within one.
std::vector<std::string> g_calls;

struct Recorder : Behaviour {
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Both run after the hook has logged itself, so whatever they trigger appears later in the
    // list than the hook.
    std::function<void(Recorder&)> onAwake, onUpdate;
    void Awake() override {
        g_calls.push_back(tag + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override {
        g_calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// On an active object, Awake and OnEnable have already run when this returns. That is why
// scenarios clear the log after it, and why a callback set on the result comes too late for Awake.
Recorder& Add(Object& o, std::string tag) {
    return o.AddComponent<Recorder>(std::move(tag));
}

using Calls = std::vector<std::string>;

} // namespace

TEST(Lifecycle, OrderAcrossScenarios) {
    struct Case {
        const char* name;
        std::function<void(World&)> act;
        Calls expected;
    };
    const float frame = 0.02f; // exactly one fixed step per frame
    std::vector<Case> cases = {
        {"create active, one frame",
         [&](World& w) {
             Add(w.CreateObject("a"), "a");
             w.Step(frame);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"create inactive: Awake waits for activation",
         [&](World& w) {
             Object& o = w.CreateObject("a");
             // Must come before Add, or the component would wake at once. The step that follows
             // then logs nothing, which the "--" marker proves.
             o.SetActive(false);
             Add(o, "a");
             w.Step(frame);
             g_calls.push_back("--");
             o.SetActive(true);
         },
         {"--", "a.Awake", "a.OnEnable"}},
        {"deactivate parent disables children",
         [&](World& w) {
             Object& p = w.CreateObject("p");
             Object& c = w.CreateObject("c", &p);
             Add(p, "p");
             Add(c, "c");
             // Drops Awake and OnEnable from the setup. No Step runs in this scenario, so no Start
             // is expected either.
             g_calls.clear();
             // Only the parent's flag changes, yet the child gets both hooks, after its parent
             // each time.
             p.SetActive(false);
             p.SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        {"destroy parent at end of frame removes children once",
         [&](World& w) {
             Object& p = w.CreateObject("p");
             Object& c = w.CreateObject("c", &p);
             Add(p, "p");
             Add(c, "c");
             // Far shorter than the 0.02 fixed step, so the objects start and update without a
             // FixedUpdate.
             w.Step(0.001f);
             g_calls.clear();
             // The child is queued twice, through its parent and by itself, but may get each hook
             // only once. The marker after the two calls shows that Destroy runs no hook itself,
             // and the expected list shows that queued objects get no Update in the step that
             // removes them.
             w.Destroy(p);
             w.Destroy(c);
             g_calls.push_back("--");
             w.Step(0.001f);
             EXPECT_EQ(w.objectCount(), 0);
         },
         {"--", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"destroy in Awake: no Start or Update",
         [&](World& w) {
             // Staging holds Awake back until Commit, which leaves time to set onAwake. OnEnable
             // still follows Awake because Destroy only queues the object.
             Object& o = w.CreateStaged("a");
             Add(o, "a").onAwake = [](Recorder& self) { self.world().Destroy(self.gameObject()); };
             w.Commit(o);
             w.Step(frame);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}},
        {"instantiated during Update starts before the next fixed step",
         [&](World& w) {
             Object& o = w.CreateObject("a");
             bool made = false;
             // Holds a reference to the local `made`, while the World outlives this scenario
             // function, so no Step may run after the function returns.
             Add(o, "a").onUpdate = [&](Recorder& self) {
                 if (made) return;
                 made = true;
                 Add(self.world().CreateObject("b"), "b");
             };
             // The first frame creates "b" during Update. Its Awake and OnEnable are cleared from
             // the log, and its Start is still owed, so it must head the next frame's list.
             w.Step(0.001f);
             g_calls.clear();
             w.Step(frame);
         },
         {"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
          "b.LateUpdate"}},
        {"switching a behaviour off and on",
         [&](World& w) {
             auto& r = Add(w.CreateObject("a"), "a");
             g_calls.clear();
             // Disabled before its first frame, the component gets no Start and no frame hooks.
             // Switching it on again repeats OnEnable but not Awake, and Start stays out because
             // no further Step runs.
             r.SetEnabled(false);
             w.Step(frame);
             r.SetEnabled(true);
         },
         {"a.OnDisable", "a.OnEnable"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // A new World per scenario keeps objects and leftover time from carrying over. It is
        // destroyed after the comparison, so hooks run by its teardown cannot affect the result.
        World w;
        c.act(w);
        EXPECT_EQ(g_calls, c.expected);
    }
}

// Destroy leaves the reference usable until the step has removed the object. The component's
// reference must turn null along with its object's.
TEST(Lifecycle, RefReadsNullAfterRemoval) {
    World w;
    Object& o = w.CreateObject("a");
    auto& r = Add(o, "a");
    Ref<Object> ro(o);
    Ref<Recorder> rc(r);
    w.Destroy(o);
    EXPECT_TRUE(ro);
    w.Step(0.01f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
}

namespace {

// Registered, so the World knows which frame hooks each type overrides.
struct UpdateOnly : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};
BRIMBLE_COMPONENT(UpdateOnly);
// Declares no Update of its own, so a check that looked only at the most derived class would miss
// the hook.
struct InheritsUpdate : UpdateOnly {};
BRIMBLE_COMPONENT(InheritsUpdate);
struct LateOnly : Behaviour {
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
BRIMBLE_COMPONENT(LateOnly);

} // namespace

TEST(Lifecycle, FrameHooksReachExactlyTheLiveComponentsThatOverrideThem) {
    World w;
    auto& a = w.CreateObject("a").AddComponent<UpdateOnly>();
    auto& b = w.CreateObject("b").AddComponent<InheritsUpdate>(); // overridden in a base class
    auto& c = w.CreateObject("c").AddComponent<UpdateOnly>();
    auto& late = w.CreateObject("late").AddComponent<LateOnly>();
    w.Step(0.01f);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 1);
    EXPECT_EQ(late.lateUpdates, 1);

    // switched off: skipped, and back on: updated again without a second Start
    b.SetEnabled(false);
    // Deactivates the object rather than the component, so both ways of switching off are covered.
    // Each must leave the count at 1 for this frame.
    c.gameObject().SetActive(false);
    w.Step(0.01f);
    EXPECT_EQ(b.updates, 1);
    EXPECT_EQ(c.updates, 1);
    b.SetEnabled(true);
    c.gameObject().SetActive(true);
    w.Step(0.01f);
    EXPECT_EQ(b.updates, 2);
    EXPECT_EQ(c.updates, 2);

    // the lists close their holes at the end of a frame; later removals must still find the
    // right entries, so b goes after a's removal has been compacted away
    w.Destroy(a.gameObject());
    w.Step(0.01f);
    // Removes only the component, and its object stays. The counts below are totals over five
    // steps: `late` ran in all of them, while `c` missed the second and so stands at 4.
    w.DestroyImmediate(b);
    w.Step(0.01f);
    EXPECT_EQ(c.updates, 4);
    EXPECT_EQ(late.lateUpdates, 5);

    // one removed during the Update pass, further down the list, is not updated afterwards
    struct Counted : Behaviour {
        // Points to a counter outside the component, because the victim is gone by the time the
        // count is checked.
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    struct Remover : Behaviour {
        // Turns null once the target is destroyed, so a later Update would not destroy it twice.
        Ref<Component> target;
        void Update() override {
            if (Component* t = target.get()) world().DestroyImmediate(*t);
        }
    };
    int victimUpdates = 0;
    // Must be added before the victim, so that its Update comes first in the pass.
    auto& remover = w.CreateObject("remover").AddComponent<Remover>();
    auto& victim = w.CreateObject("victim").AddComponent<Counted>();
    victim.updates = &victimUpdates;
    remover.target = Ref<Component>(victim);
    w.Step(0.01f);
    EXPECT_FALSE(remover.target);
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_EQ(c.updates, 5);
}

TEST(Lifecycle, ComponentsDestroyedBeforeStartNeverStartAndTheRestStartInOrder) {
    World w;
    std::vector<Recorder*> made;
    for (int i = 0; i < 100; ++i) made.push_back(&Add(w.CreateObject("o"), std::to_string(i)));
    // enough removals, out of order, for the waiting list to close its holes before the frame
    Calls expected;
    // Of the 100, 46 go at once with their objects (34 multiples of 3 and 12 others above 80), 27
    // lose only the component at the next step, and 27 remain to start: 2, 5, up to 80.
    for (int i = 0; i < 100; ++i) {
        if (i % 3 == 0 || i > 80)
            w.DestroyImmediate(made[size_t(i)]->gameObject());
        else if (i % 3 == 1)
            w.Destroy(*made[size_t(i)]);
        else
            expected.push_back(std::to_string(i) + ".Start");
    }
    // a copy made and destroyed at once, many times over, as a spawner might
    for (int i = 0; i < 1000; ++i) w.DestroyImmediate(Add(w.CreateObject("copy"), "copy").gameObject());
    g_calls.clear();
    w.Step(0.001f); // shorter than a fixed step: Starts and Updates only
    Calls starts;
    // The frame also logs updates and the hooks of the queued removals, so only the Start entries
    // are picked out, in their order.
    for (auto& call : g_calls)
        if (call.ends_with(".Start")) starts.push_back(call);
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(w.objectCount(), int(expected.size()) + 27); // the components destroyed leave their objects
}
