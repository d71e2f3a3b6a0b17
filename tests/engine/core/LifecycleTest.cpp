#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;

struct Recorder : Behaviour {
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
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
             g_calls.clear();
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
             w.Step(0.001f);
             g_calls.clear();
             w.Destroy(p);
             w.Destroy(c);
             g_calls.push_back("--");
             w.Step(0.001f);
             EXPECT_EQ(w.objectCount(), 0);
         },
         {"--", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"destroy in Awake: no Start or Update",
         [&](World& w) {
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
             Add(o, "a").onUpdate = [&](Recorder& self) {
                 if (made) return;
                 made = true;
                 Add(self.world().CreateObject("b"), "b");
             };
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
             r.SetEnabled(false);
             w.Step(frame);
             r.SetEnabled(true);
         },
         {"a.OnDisable", "a.OnEnable"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        World w;
        c.act(w);
        EXPECT_EQ(g_calls, c.expected);
    }
}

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
