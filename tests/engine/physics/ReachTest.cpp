#include "PhysicsScene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"

#include <gtest/gtest.h>

using namespace physics_test;

// Box2D aborted on a collider 9.2e6 m out (its shape was built in world coordinates, where the
// corners ran together) and on a circle so large that its inertia overflowed. In a file they are a
// fault of the file: it is refused, naming the object.
TEST(Reach, AFileWithCollidersBox2DCannotHoldIsRefusedNamingTheObject) {
    struct Case {
        const char* name;
        const char* object; // position, then components
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a static box far out", R"("position": [9.3e6, 0], "components": [{"type": "BoxCollider"}])",
         "scene \"Reach\" object \"Odd\" component \"BoxCollider\": position (9.3e+06, 0) is more than "
         "100000 m from the origin, which Box2D cannot hold"},
        {"a body far out, a child collider",
         R"("position": [0, -2e7], "components": [{"type": "Rigidbody"}],
            "children": [{"name": "Part", "position": [1, 0], "components": [{"type": "BoxCollider"}]}])",
         "scene \"Reach\" object \"Odd/Part\" component \"BoxCollider\": position (0, -2e+07)"},
        {"an enormous circle",
         R"("components": [{"type": "Rigidbody"}, {"type": "CircleCollider", "fields": {"radius": 1e30}}])",
         "scene \"Reach\" object \"Odd\" component \"CircleCollider\": radius 1e+30 m (after scale) is "
         "more than 100000 m"},
        {"a box made enormous by its scale", R"("scale": 1e20, "components": [{"type": "BoxCollider"}])",
         "scene \"Reach\" object \"Odd\" component \"BoxCollider\": its shape reaches more than 100000 m "
         "from its body"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        LogCapture log;
        std::string text =
            std::string(R"({"objects": [{"name": "Ground", "components": [{"type": "BoxCollider",
            "fields": {"size": [10, 1]}}]}, {"name": "Odd", )") +
            c.object + "}]}";
        std::string error;
        EXPECT_FALSE(LoadSceneText(s.world, "Reach", text, &error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(s.world.Find("Ground"), nullptr) << "a refused file leaves the scene as it was";
        s.Step(3);
        EXPECT_EQ(log.Count("which Box2D cannot hold"), 1) << "the one load error";
    }
}

// The same colliders placed within reach load, with their fields as written.
TEST(Reach, AFileWithCollidersNearTheLimitLoads) {
    Scene s;
    LogCapture log;
    ASSERT_TRUE(LoadSceneText(s.world, "Reach", R"({"objects": [
        {"name": "Edge", "position": [9.9e4, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "Big", "components": [{"type": "Rigidbody"},
            {"type": "CircleCollider", "fields": {"radius": 9e4}}]}]})"));
    s.Step();
    EXPECT_TRUE(s.world.Find("Edge")->GetComponent<BoxCollider>()->isLive());
    EXPECT_TRUE(s.world.Find("Big")->GetComponent<CircleCollider>()->isLive());
    EXPECT_EQ(log.Count("Box2D cannot hold"), 0);
}

TEST(Reach, ARuntimeSetOutOfRangeTakesTheColliderOutUntilItFits) {
    Scene s;
    LogCapture log;
    s.Box("ground", {0, 0}, {4, 1}, false);
    Object& ball = s.Make("ball", {0, 1});
    ball.AddComponent<Rigidbody>().gravityScale = 0;
    auto& circle = ball.AddComponent<CircleCollider>();
    s.Record(ball);
    s.Step(2);
    ASSERT_TRUE(circle.isLive());

    std::string error;
    ASSERT_TRUE(SetField(circle, "radius", Value(1e30), error)) << error; // as the runner's `set` does
    s.Step(3);
    EXPECT_EQ(log.Count("object \"ball\" CircleCollider: radius 1e+30 m"), 1);
    EXPECT_FALSE(circle.isLive());
    EXPECT_EQ(s.log.back(), "ball.CollisionExit(ground)");

    ball.transform().SetPosition({2e5, 1, 0}); // still refused, now for its place too: no new line
    s.Step();
    circle.radius = 0.5f;
    s.Step();
    EXPECT_FALSE(circle.isLive());
    ball.transform().SetPosition({0, 1, 0});
    s.Step();
    EXPECT_TRUE(circle.isLive());
    EXPECT_EQ(log.Count("which Box2D cannot hold"), 1) << "one line for the whole time it was out";
}
