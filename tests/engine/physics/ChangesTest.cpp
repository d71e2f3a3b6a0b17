#include "PhysicsScene.h"

#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace physics_test;

namespace {

// The colliders the box [min, max] finds.
int Found(Scene& s, Vec2 min, Vec2 max) {
    std::array<Collider*, 8> out{};
    return s.physics().OverlapArea(min, max, Layers::kAll, out);
}

} // namespace

// The physics world looks only at what changed: a collider must follow every move that reaches it
// from above (an ancestor without physics, an old one or a new one after re-parenting), and a
// static one moved between the shared body and one of its own. (Layer writes: see Contacts.)
TEST(Changes, ACollidersPlaceAndLayerFollowWhatChangedAroundIt) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Object& holder, Object& box)> change;
        Vec2 at; // where the box is then looked for
        uint32_t mask = Layers::kAll;
    };
    const std::vector<Case> cases = {
        {"a grandparent moved",
         [](Scene&, Object& holder, Object&) {
             holder.transform().SetPosition({5, 0, 0});
         },
         {5, 0}},
        {"re-parented under a moved holder",
         [](Scene& s, Object& holder, Object& box) {
             Object& other = s.Make("other", {0, 0});
             box.transform().SetParent(&other, false);
             s.Step();
             holder.transform().SetPosition({-9, 0, 0}); // no longer its ancestor: it stays
             other.transform().SetPosition({0, 4, 0});
         },
         {0, 4}},
        {"moved out past the shared static body and back",
         [](Scene& s, Object& holder, Object&) {
             holder.transform().SetPosition({5000, 0, 0});
             s.Step();
             holder.transform().SetPosition({3, 0, 0});
         },
         {3, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object& holder = s.Make("holder", {0, 0});
        Object& middle = s.Make("middle", {0, 0}, &holder);
        Object& box = s.Make("box", {0, 0}, &middle);
        s.AddBox(box, {0.5f, 0.5f});
        s.Step();
        ASSERT_EQ(Found(s, {-0.1f, -0.1f}, {0.1f, 0.1f}), 1);
        c.change(s, holder, box);
        s.Step();
        EXPECT_EQ(Found(s, c.at - Vec2{0.1f, 0.1f}, c.at + Vec2{0.1f, 0.1f}), 1);
        if (!(c.at == Vec2{0, 0})) {
            EXPECT_EQ(Found(s, {-0.1f, -0.1f}, {0.1f, 0.1f}), 0) << "left behind";
        }
    }
}

// A dynamic body resting on a static ground that other static colliders share a body with: moving
// one of them (a trigger nearby) keeps the pair on the ground as it was.
TEST(Changes, MovingOneStaticColliderLeavesThePairsOfTheOthersAlone) {
    Scene s;
    Object& ground = s.Box("ground", {0, 0}, {10, 1}, false);
    Object& flag = s.Box("flag", {4, 2}, {0.5f, 0.5f}, false, true);
    Object& a = s.Make("a", {0, 1});
    a.AddComponent<Rigidbody>();
    s.AddBox(a);
    s.Record(a);
    s.Step(150);
    s.log.clear();
    flag.transform().SetPosition({-4, 2, 0});
    s.Step(2);
    EXPECT_EQ(s.Of("a"), (Calls{"a.CollisionStay(ground)", "a.CollisionStay(ground)"}));
    EXPECT_EQ(Found(s, {-4.1f, 1.9f}, {-3.9f, 2.1f}), 1);
    EXPECT_NEAR(a.transform().position().y, 1, 0.02f) << "still resting on " << ground.name;
}
