/*
 * Checks how a body moves and how its fields, its transform and its colliders reach the
 * simulation. The tests build a scene, change something, step, and read the result back from the
 * body or its object. Field writes such as mass or body type wait for the next step, while calls
 * such as SetVelocity, Sleep and an impulse act at once. That difference decides where a test must
 * step before it checks. Later tests cover reparented colliders and bad values, which must be
 * logged without stopping the scene.
 */
#include "PhysicsScene.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace physics_test;

namespace {

// Makes a 1 × 1 m box with gravity off, since Scene::Box sets gravityScale to 0. The mass is only
// a field write here, so currentMass() is not sure to follow until a step has run. The reference
// belongs to the scene's world and must not outlive it.
Rigidbody& FreeBody(Scene& s, Vec2 pos = {0, 0}, float mass = 2) {
    Object& o = s.Box("body", pos);
    auto& rb = *o.GetComponent<Rigidbody>();
    rb.mass = mass;
    return rb;
}

} // namespace

TEST(Rigidbody, ForceActsDuringOneStepImpulseAtOnce) {
    struct Case {
        const char* name;
        ForceMode mode;
        float before, afterStep; // x velocity right after AddForce and after one step
    };
    // mass 2 kg, 10 N (or N·s) along x, step 0.02 s
    const std::vector<Case> cases = {
        {"force: Δv = F/m·dt in the next step", ForceMode::Force, 0, 10.0f / 2 * Scene::kStep},
        {"impulse: Δv = J/m at once", ForceMode::Impulse, 5, 5},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Rigidbody& rb = FreeBody(s);
        s.Step(); // takes up the mass
        // An impulse is divided by the mass right away, so the 2 kg must be in force before
        // AddForce: 10 / 2 = 5 m/s. The force gives 10 / 2 × 0.02 = 0.1 m/s, and only after the
        // step.
        ASSERT_FLOAT_EQ(rb.currentMass(), 2);
        rb.AddForce({10, 0}, c.mode);
        EXPECT_NEAR(rb.velocity().x, c.before, 1e-5);
        s.Step();
        EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-5);
        s.Step();
        EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-5) << "nothing carries over to the step after";
    }
}

TEST(Rigidbody, ForceFromAContactCallbackActsInTheNextStepOnly) {
    // a stomp's bounce: the force is added after the step, while its contacts are told
    struct Bounce : Behaviour {
        void OnCollisionEnter(Collision&) override { GetComponent<Rigidbody>()->AddForce({0, 100}); }
    };
    Scene s;
    s.Box("ground", {0, 0}, {4, 1}, false);
    // The ground's top and the body's underside both lie at y = 0.5, so the contact begins in the
    // first step without any fall.
    Rigidbody& rb = FreeBody(s, {0, 1}); // resting on the ground, 2 kg, no gravity
    rb.gameObject().AddComponent<Bounce>();
    s.Step(); // the contact begins: the force waits for the next step
    EXPECT_NEAR(rb.velocity().y, 0, 1e-5);
    s.Step();
    const float bounced = rb.velocity().y;
    // The full change would be 100 / 2 × 0.02 = 2 m/s. Only more than half is asked for, so the
    // exact result of the touching contact is not pinned. The last check compares with the
    // measured speed instead, as a force acting twice would add to it.
    EXPECT_GT(bounced, 100.0f / 2 * Scene::kStep * 0.5f);
    s.Step();
    EXPECT_NEAR(rb.velocity().y, bounced, 1e-5) << "nothing carries over to the step after";
}

TEST(Rigidbody, GravityMassAndSettingsFollowTheFields) {
    Scene s;
    Rigidbody& rb = FreeBody(s);
    rb.gravityScale = 1;
    s.Step();
    // One step of gravity gives 9.81 × 0.02 = 0.1962 m/s downwards, whatever the mass.
    EXPECT_NEAR(rb.velocity().y, -9.81f * Scene::kStep, 1e-5);
    EXPECT_LT(rb.transform().position().y, 0) << "the step is written back to the object";

    // With automatic mass the 2 kg in the mass field no longer counts; density times area does.
    rb.useAutoMass = true;
    rb.gameObject().GetComponent<BoxCollider>()->density = 3;
    s.Step();
    EXPECT_NEAR(rb.currentMass(), 3, 1e-5) << "1 m² at 3 kg/m²";

    rb.bodyType = BodyType::Static;
    s.Step();
    // Read after the step that takes up the static type, so the five steps that follow must leave
    // it exactly equal even though gravityScale is still 1.
    float y = rb.transform().position().y;
    s.Step(5);
    EXPECT_EQ(rb.transform().position().y, y);
    EXPECT_EQ(rb.currentMass(), 0);
}

TEST(Rigidbody, KinematicMovePositionArrivesInOneStepAndPushes) {
    Scene s;
    Object& platform = s.Box("platform", {0, 0}, {2, 0.5f});
    auto& rb = *platform.GetComponent<Rigidbody>();
    rb.bodyType = BodyType::Kinematic;
    // The platform's half height of 0.25 plus the crate's 0.5 puts the crate's centre at 0.75,
    // just touching.
    Object& crate = s.Box("crate", {0, 0.75f}); // resting on the platform
    crate.GetComponent<Rigidbody>()->gravityScale = 1;
    s.Step(5);
    // Covering 1 m in a 0.02 s step takes 50 m/s, which must not remain as the platform's velocity
    // afterwards.
    rb.MovePosition({0, 1});
    s.Step();
    EXPECT_NEAR(platform.transform().position().y, 1, 1e-4);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-6) << "its own velocity comes back after the move";
    EXPECT_GT(crate.transform().position().y, 1.2f) << "the platform carried the crate up";
}

TEST(Rigidbody, WritingTheTransformTeleportsTheBody) {
    Scene s;
    Rigidbody& rb = FreeBody(s);
    rb.SetVelocity({1, 0});
    s.Step();
    // Written after a step, so the body already has a place and a speed of its own. The next step
    // starts from the new place and adds 1 × 0.02 m, giving x = 10.02.
    rb.transform().SetPosition({10, 5, 0});
    rb.transform().SetRotation(90);
    s.Step();
    EXPECT_NEAR(rb.position().x, 10 + Scene::kStep, 1e-4) << "teleported, velocity kept";
    EXPECT_NEAR(rb.position().y, 5, 1e-4);
    EXPECT_NEAR(rb.transform().rotation(), 90, 1e-3);
    auto b = rb.gameObject().GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center().x, 10 + Scene::kStep, 1e-3);
}

TEST(Rigidbody, SleepWakeAndFreezeRotation) {
    Scene s;
    Rigidbody& rb = FreeBody(s);
    s.Step();
    rb.Sleep();
    EXPECT_TRUE(rb.isSleeping());
    rb.AddForce({1, 0});
    EXPECT_FALSE(rb.isSleeping()) << "a force wakes the body";

    rb.freezeRotation = true;
    // The freeze is a field and needs this step to be taken up before the spin is set.
    s.Step();
    rb.SetAngularVelocity(90);
    s.Step();
    EXPECT_EQ(rb.transform().rotation(), 0);
}

TEST(Rigidbody, CollidersFollowTheBodyTheyAreParentedTo) {
    Scene s;
    Object& holder = s.Make("holder", {0, 0});
    auto& rb = holder.AddComponent<Rigidbody>();
    rb.gravityScale = 0;
    Object& loose = s.Make("loose", {3, 0});
    auto& box = s.AddBox(loose);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);

    loose.transform().SetParent(&holder);
    s.Step();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    rb.SetVelocity({1, 0});
    s.Step(10);
    // Ten steps at 1 m/s move the holder 0.2 m, and the collider keeps its offset of 3 m, so its
    // centre is at 3.2.
    EXPECT_NEAR(box.bounds().center().x, 3 + 10 * Scene::kStep, 1e-3);

    // without the body the collider stays where it is, on a static body of its own
    s.world.DestroyImmediate(rb);
    // No step is needed for the collider to let go of the body. From here rb refers to a destroyed
    // component, so the last check asks the holder again.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.isLive());
    float x = box.bounds().center().x;
    s.Step(5);
    EXPECT_EQ(box.bounds().center().x, x);
    // and a new body on the holder takes it again
    holder.AddComponent<Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), holder.GetComponent<Rigidbody>());
}

TEST(Rigidbody, BadValuesAreReportedAndSurvived) {
    struct Case {
        const char* name;
        std::function<void(Object&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"zero size",
         [](Object& o) {
             o.GetComponent<BoxCollider>()->size = {0, 1};
         },
         "object \"body\" BoxCollider: size and scale give a shape under 0.01 m"},
        {"zero scale",
         [](Object& o) {
             o.transform().SetLocalScale({0, 0, 1});
         },
         "under 0.01 m"},
        {"negative mass", [](Object& o) { o.GetComponent<Rigidbody>()->mass = -1; },
         "object \"body\" Rigidbody field \"mass\""},
        {"negative friction", [](Object& o) { o.GetComponent<BoxCollider>()->friction = -1; },
         "object \"body\" BoxCollider field \"friction\""},
        {"not a number", [](Object& o) { o.GetComponent<Rigidbody>()->drag = NAN; },
         "object \"body\" Rigidbody field \"drag\""},
        {"position not finite",
         [](Object& o) {
             o.transform().SetPosition({INFINITY, 0, 0});
         },
         "object \"body\": position or rotation is not finite"},
        {"layer out of range", [](Object& o) { o.layer = 40; },
         "object \"body\" layer 40: layers are 0 to 31"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        LogCapture log;
        Rigidbody& rb = FreeBody(s);
        s.Box("ground", {0, -1}, {4, 1}, false);
        // The value is spoiled before the first step and then left as it is, so all three steps
        // meet it and a report made per step would count three.
        c.spoil(rb.gameObject());
        s.Step(3);
        EXPECT_EQ(log.Count(c.message), 1) << "reported once, not every step";
        EXPECT_TRUE(rb.gameObject().GetComponent<BoxCollider>()->isLive());
    }
}
