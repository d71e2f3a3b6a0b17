/*
 * Checks that a body's state survives a round trip through a hidden copy. The crate is cloned
 * while moving, altered and stepped, then given the clone's state back with the object's state
 * first and its components after. Values are compared before the next step, and the motion and the
 * collider after it.
 */
#include "PhysicsScene.h"

#include "engine/core/Instantiate.h"
#include "engine/core/StateCopy.h"

#include <gtest/gtest.h>

using namespace physics_test;

// A body hidden as a checkpoint keeps it, changed in play, then given its hidden copy's state
// again: it moves on as it moved then, and its switched-off collider is back in the world.
TEST(RigidbodyStateCopy, VelocitySettingsAndTheColliderSwitchRoundTrip) {
    struct Case {
        const char* name;
        BodyType changedTo;
    };
    const std::vector<Case> cases = {
        {"still dynamic", BodyType::Dynamic},
        {"made kinematic in between", BodyType::Kinematic},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Object& crate = s.Box("crate", {0, 0});
        auto& rb = *crate.GetComponent<Rigidbody>();
        auto& box = *crate.GetComponent<BoxCollider>();
        rb.angularDrag = 0; // the spin stays as set
        rb.SetVelocity({2, 0});
        rb.SetAngularVelocity(90);
        s.Step();
        Object& saveRoot = s.world.CreateObject("SaveRoot");
        Object& hidden =
            Instantiate(crate, crate.transform().position(), crate.transform().rotation(), &saveRoot);
        // Switched off before any step, or the copy would be simulated in the very place where the
        // crate is.
        hidden.SetActive(false);
        const Vec3 savedAt = hidden.transform().position();

        rb.bodyType = c.changedTo;
        rb.gravityScale = 3;
        rb.SetVelocity({0, -5});
        rb.SetAngularVelocity(0);
        box.SetEnabled(false);
        // At -5 m/s or faster, five steps carry the crate at least 0.5 m down, so its position
        // must be restored too.
        s.Step(5);
        ASSERT_FALSE(box.isLive());

        CopyObjectState(crate, hidden);
        ASSERT_TRUE(CopyComponentState(rb, *hidden.GetComponent<Rigidbody>()));
        ASSERT_TRUE(CopyComponentState(box, *hidden.GetComponent<BoxCollider>()));
        EXPECT_EQ(rb.bodyType, BodyType::Dynamic);
        EXPECT_EQ(rb.gravityScale, 0);
        EXPECT_NEAR(rb.velocity().x, 2, 1e-4);
        EXPECT_NEAR(rb.velocity().y, 0, 1e-4);
        EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3);
        EXPECT_TRUE(box.enabled());

        s.Step();
        EXPECT_TRUE(box.isLive());
        // Saved after one step at x = 0.04, the crate must be at 0.08 one step after the restore.
        EXPECT_NEAR(crate.transform().position().x, savedAt.x + 2 * Scene::kStep, 1e-4);
        EXPECT_NEAR(crate.transform().position().y, savedAt.y, 1e-4) << "gravity is off again";
    }
}
