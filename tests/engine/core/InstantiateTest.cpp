/*
 * Instantiates object trees and checks what the copy holds and when its callbacks run. References
 * that point inside the copied tree must lead to the matching parts of the copy, while those that
 * point outside stay as they are. CopyProbe supplies the fields to copy and logs Awake, OnEnable
 * and Start to g_calls. A test of the order therefore clears the log after its setup and again
 * before stepping the world.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
// Shared by all probes, since the order of calls across several objects is what gets compared.
Calls g_calls;

struct CopyBase : Behaviour {
    int lives = 3;
    static void Describe(Fields<CopyBase>& f) { f.Public("lives", &CopyBase::lives); }
};

struct CopyProbe : CopyBase {
    float speed = 0;
    int secret = 0;
    Ref<Object> target;
    Ref<CopyProbe> peer;
    std::vector<Ref<Object>> list;
    void Awake() override { g_calls.push_back(name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(name() + ".Start"); }
    static void Describe(Fields<CopyProbe>& f) {
        // Brings in the fields that CopyBase describes, so lives is copied without being listed
        // again.
        f.Base<CopyBase>()
            .Public("speed", &CopyProbe::speed)
            .Public("target", &CopyProbe::target)
            .Public("peer", &CopyProbe::peer)
            .Public("list", &CopyProbe::list)
            .Private("secret", &CopyProbe::secret);
    }
};
BRIMBLE_COMPONENT(CopyProbe);

constexpr float kFrame = 1.0f / 60;

} // namespace

TEST(Instantiate, CopyPointsInternalReferencesAtItselfAndKeepsExternalOnes) {
    World world;
    Object& outside = world.CreateObject("Outside");
    auto& outsideProbe = outside.AddComponent<CopyProbe>();
    Object& enemy = world.CreateObject("Enemy");
    enemy.transform().SetPosition({3, 4, 0});
    Object& eye = world.CreateObject("Eye", &enemy);
    eye.tag = "Weak";
    eye.layer = 5;
    eye.transform().SetLocalPosition({0, 1, 0});
    auto& body = enemy.AddComponent<CopyProbe>();
    auto& look = eye.AddComponent<CopyProbe>();
    body.speed = 4;
    body.secret = 9;
    body.lives = 1;
    // The references cover both directions within the tree, parent to child and child to parent,
    // and peer leads out of it. The list mixes both kinds, so its elements have to be handled one
    // at a time.
    body.target = eye;
    body.peer = outsideProbe;
    body.list = {enemy, eye, outside};
    look.target = enemy;
    look.peer = body;
    look.SetEnabled(false);

    Object& copy = Instantiate(enemy, {10, 0, 0}, 45);
    Object* copyEye = copy.transform().Find("Eye");
    ASSERT_NE(copyEye, nullptr);
    auto& copyBody = *copy.GetComponent<CopyProbe>();
    auto& copyLook = *copyEye->GetComponent<CopyProbe>();

    EXPECT_EQ(copy.name, "Enemy");
    EXPECT_EQ(copy.transform().position(), Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(copy.transform().rotation(), 45);
    EXPECT_EQ(copyEye->tag, "Weak");
    EXPECT_EQ(copyEye->layer, 5);
    // The position and the 45 degrees given to Instantiate apply to the root. The child keeps its
    // local offset.
    EXPECT_EQ(copyEye->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(copyBody.target.get(), copyEye);
    EXPECT_EQ(copyBody.peer.get(), &outsideProbe) << "a reference outside the copy is kept";
    EXPECT_EQ(copyBody.list, (std::vector<Ref<Object>>{copy, *copyEye, outside}));
    EXPECT_EQ(copyLook.target.get(), &copy);
    EXPECT_EQ(copyLook.peer.get(), &copyBody);
    EXPECT_FLOAT_EQ(copyBody.speed, 4);
    EXPECT_EQ(copyBody.secret, 9) << "private fields are copied";
    EXPECT_EQ(copyBody.lives, 1) << "inherited fields are copied";
    EXPECT_FALSE(copyLook.enabled());
    EXPECT_EQ(body.target.get(), &eye) << "the original is untouched";

    // Copying a child alone gives it no parent, so its world position has to be carried over: (3,
    // 4, 0) + (0, 1, 0) = (3, 5, 0).
    Object& twin = Instantiate(eye); // keeps the original's world transform, at the root
    EXPECT_EQ(twin.transform().parent(), nullptr);
    EXPECT_EQ(twin.transform().position(), Vec3(3, 5, 0));
}

TEST(Instantiate, ActiveCopyIsAwakeAndEnabledBeforeReturnAndStartsInTheNextFrame) {
    struct Case {
        const char* name;
        bool originalActive, parentActive;
        Calls onReturn, nextFrame;
    };
    // Bullet is awake and enabled before Spark wakes: the calls go object by object, not callback
    // by callback. An inactive original or parent holds back Awake and OnEnable as well as Start.
    std::vector<Case> cases = {
        {"active",
         true,
         true,
         {"Bullet.Awake", "Bullet.OnEnable", "Spark.Awake", "Spark.OnEnable"},
         {"Bullet.Start", "Spark.Start"}},
        {"inactive original", false, true, {}, {}},
        {"under an inactive parent", true, false, {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object& prototype = world.CreateStaged("Bullet"); // as a template is kept
        prototype.AddComponent<CopyProbe>();
        world.CreateObject("Spark", &prototype).AddComponent<CopyProbe>();
        prototype.SetActive(c.originalActive);
        Object& gun = world.CreateObject("Gun");
        gun.transform().SetPosition({5, 5, 0});
        gun.SetActive(c.parentActive);
        // Drops whatever the setup logged, so the list holds just the calls made by the copy.
        g_calls.clear();

        // The position is in world space even with a parent: (6, 5, 0) under a gun at (5, 5, 0)
        // gives the local position (1, 0, 0).
        Object& copy = Instantiate(prototype, {6, 5, 0}, 0, &gun);
        EXPECT_EQ(g_calls, c.onReturn);
        EXPECT_EQ(copy.transform().parent(), &gun);
        EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 0, 0));
        // Cleared again so that the calls from before the return are not mixed with those of the
        // next frame.
        g_calls.clear();
        world.Step(kFrame);
        EXPECT_EQ(g_calls, c.nextFrame);
    }
}
