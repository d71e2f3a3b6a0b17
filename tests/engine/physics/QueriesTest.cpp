/*
 * Checks the two spatial queries, area overlap and raycast, against small scenes of static
 * colliders. Each scene is built and then stepped once before it is queried, because sizes, scales
 * and layers written after creation are taken up by a step. The tables place shapes so near the
 * deciding edge that a bounding-box test, a wrong mask or an unnormalised direction would change
 * the answer.
 */
#include "PhysicsScene.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace physics_test;

namespace {

// One collider placed against the query box [-1, 1]².
struct Placement {
    const char* name;
    Vec2 position;
    float rotation = 0;
    bool circle = false;
    Vec2 size{1, 1}; // box size, or the circle's radius in x
    Vec3 scale{1, 1, 1};
    bool overlaps = false;
};

} // namespace

TEST(Queries, OverlapAreaTestsTheShapesNotTheirBoxes) {
    // The query's right edge is x = 1 and its corner (1, 1). A unit box at 1.5 starts exactly at 1
    // and counts as touching. Turned by 45°, its half-diagonal is 0.707, so at 1.6 it reaches in
    // to 0.893. At (1.6, 1.6) the corner is 0.849 from its centre, beyond the 0.5 to its face, so
    // it misses. The circle of radius 0.5 is 0.566 from the corner at 1.4 and 0.424 at 1.3. Scaled
    // by 3, the box at 2.4 starts at 0.9.
    const std::vector<Placement> cases = {
        {"inside", {0, 0}, 0, false, {0.5f, 0.5f}, {1, 1, 1}, true},
        {"touching the right edge", {1.5f, 0}, 0, false, {1, 1}, {1, 1, 1}, true},
        {"a centimetre to the right", {1.51f, 0}, 0, false, {1, 1}, {1, 1, 1}, false},
        {"rotated box reaching in", {1.6f, 0}, 45, false, {1, 1}, {1, 1, 1}, true},
        {"rotated box off the corner, boxes overlapping", {1.6f, 1.6f}, 45, false, {1, 1}, {1, 1, 1}, false},
        {"circle off the corner, boxes overlapping", {1.4f, 1.4f}, 0, true, {0.5f, 0}, {1, 1, 1}, false},
        {"circle over the corner", {1.3f, 1.3f}, 0, true, {0.5f, 0}, {1, 1, 1}, true},
        {"scaled box reaching in", {2.4f, 0}, 0, false, {1, 1}, {3, 1, 1}, true},
        {"the same box unscaled", {2.4f, 0}, 0, false, {1, 1}, {1, 1, 1}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object& o = s.Make("o", c.position);
        o.transform().SetRotation(c.rotation);
        o.transform().SetLocalScale(c.scale);
        if (c.circle)
            o.AddComponent<CircleCollider>().radius = c.size.x;
        else
            s.AddBox(o, c.size);
        s.Step(); // takes up the fields written after creation
        // There is room for four although one collider exists, so reporting it twice would show in
        // the count.
        std::array<Collider*, 4> out{};
        int n = s.physics().OverlapArea({-1, -1}, {1, 1}, Layers::kAll, out);
        EXPECT_EQ(n, c.overlaps ? 1 : 0);
        if (n == 1) {
            EXPECT_EQ(out[0], o.GetComponent<Collider>());
        }
    }
}

TEST(Queries, OverlapAreaFiltersLayersAndTriggersAndFillsAtMostTheBuffer) {
    Scene s;
    const int enemy = Layers::NameToLayer("Enemy");
    // The centres run from 0 to 1.2 and the last right edge is at 1.3, so all five lie inside the
    // area, which ends at x = 2.
    for (int i = 0; i < 5; ++i) {
        Object& o = s.Box("e", {float(i) * 0.3f, 0}, {0.2f, 0.2f}, false);
        o.layer = enemy;
    }
    // This one stays on the default layer, which is why the Player and Default mask finds exactly
    // one collider.
    s.Box("trigger", {0, 0}, {0.2f, 0.2f}, false, true);
    s.Step();

    std::array<Collider*, 8> out{};
    auto count = [&](uint32_t mask, QueryTriggers t = QueryTriggers::Include, size_t room = 8) {
        return s.physics().OverlapArea({-1, -1}, {2, 1}, mask, std::span(out.data(), room), t);
    };
    EXPECT_EQ(count(Layers::kAll), 6);
    EXPECT_EQ(count(Layers::kAll, QueryTriggers::Ignore), 5);
    EXPECT_EQ(count(Layers::GetMask({"Enemy"})), 5);
    EXPECT_EQ(count(Layers::GetMask({"Player", "Default"})), 1);
    // The result is the number written, not the number that match: six match here, but the span
    // has room for three.
    EXPECT_EQ(count(Layers::kAll, QueryTriggers::Include, 3), 3);
    EXPECT_TRUE(out[0] && out[1] && out[2] && out[0] != out[1] && out[1] != out[2] && out[0] != out[2]);
    EXPECT_EQ(count(Layers::kAll, QueryTriggers::Include, 0), 0);
    // through the static access game code uses
    EXPECT_EQ(Physics::OverlapArea({2, 1}, {-1, -1}, Layers::kAll, out), 6) << "corners in any order";
}

TEST(Queries, RaycastFindsTheClosestHit) {
    Scene s;
    Object& near = s.Box("near", {0, 0}, {1, 1}, false);
    s.Box("far", {3, 0}, {1, 1}, false);
    s.Box("trigger", {-2, 0}, {0.5f, 2}, false, true);
    // Moving only this box off the default layer lets the Default mask see past it to the far one.
    near.layer = Layers::NameToLayer("Environment");
    s.Step();
    struct Case {
        const char* name;
        Vec2 origin, direction;
        float distance;
        uint32_t mask;
        QueryTriggers triggers;
        const char* hit; // null for none
        float hitDistance;
    };
    const uint32_t all = Layers::kAll;
    // Distances run to the left faces: near at -0.5, far at 2.5, trigger at -2.25. From -5 that is
    // 4.5 to near and 2.75 to the trigger, which a 2.7 ray just fails to reach. The direction (2,
    // 0) still gives 4.5, so its length does not scale the distance.
    const std::vector<Case> cases = {
        {"closest solid, triggers skipped", {-5, 0}, {2, 0}, 10, all, QueryTriggers::Ignore, "near", 4.5f},
        {"trigger counts by default", {-5, 0}, {1, 0}, 10, all, QueryTriggers::Include, "trigger", 2.75f},
        {"too short", {-5, 0}, {1, 0}, 2.7f, all, QueryTriggers::Include, nullptr, 0},
        {"layer mask skips the near box",
         {-1, 0},
         {1, 0},
         10,
         Layers::GetMask({"Default"}),
         QueryTriggers::Ignore,
         "far",
         3.5f},
        {"starting inside a shape does not hit it",
         {0, 0},
         {1, 0},
         10,
         all,
         QueryTriggers::Ignore,
         "far",
         2.5f},
        {"missing everything", {-5, 3}, {1, 0}, 10, all, QueryTriggers::Include, nullptr, 0},
        {"zero direction", {-5, 0}, {0, 0}, 10, all, QueryTriggers::Include, nullptr, 0},
        {"infinite distance", {-5, 0}, {1, 0}, INFINITY, all, QueryTriggers::Ignore, "near", 4.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = s.physics().Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit->distance, c.hitDistance, 1e-4);
        EXPECT_NEAR(hit->normal.x, -1, 1e-4);
        EXPECT_NEAR(hit->point.x, c.origin.x + c.hitDistance, 1e-4);
        // The fraction is of the length actually cast, and an infinite ray is cut to 100000 m: 4.5
        // m is then 0.000045 of it. Multiplying back by 1e5 also multiplies any error, hence the
        // wider tolerance.
        EXPECT_NEAR(hit->fraction * std::min(c.distance, 1e5f), c.hitDistance, 1e-3);
    }
}
