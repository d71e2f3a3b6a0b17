// One-way floors: solid only while the player is above, with a margin of 0.05 either way; the
// real character jumps up through one and stands on it; the variants' pictures change layer.
#include "game/mechanisms/PassableCollider.h"

#include "../player/PlayerFixture.h"
#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

using game::PassableCollider;

namespace {

// "Hero" (tag "Player", a box whose bottom is its origin) and a floor of `type` whose top is at
// y = 1, with a picture "image" that the variants may be given.
struct FloorScene {
    testing_support::TestWorld t;
    engine::Object* hero = nullptr;
    engine::Object* floor = nullptr;
    PassableCollider* passable = nullptr;

    // Builds the scene from JSON and runs one frame before returning, so the floor's component has
    // had a chance to act before a test moves anything. The hero starts at y = 3, two units above
    // the floor's top. Without the hero there is nothing tagged "Player" in the scene, and FeetAt
    // must not be called.
    explicit FloorScene(const std::string& type = "PassableCollider", const std::string& fields = "{}",
                        bool withHero = true) {
        // The hero's text carries its own trailing comma, so leaving it empty still gives a valid
        // object array.
        std::string heroJson = withHero
                                   ? R"({"name": "Hero", "tag": "Player", "position": [0, 3], "components": [
              {"type": "BoxCollider", "fields": {"size": [0.5, 0.8], "offset": [0, 0.4]}}]},)"
                                   : "";
        t.AddScene(R"({"objects": [)" + heroJson + R"(
          {"name": "Floor", "layer": 12, "position": [0, 1], "components": [
              {"type": "BoxCollider", "fields": {"size": [3, 0.2], "offset": [0, -0.1]}},
              {"type": ")" +
                   type + R"(", "fields": )" + fields + R"(}],
           "children": [{"name": "image", "id": "image", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "test/square", "sortingLayerName": "Default"}}]}]}]})");
        hero = t.world().Find("Hero");
        floor = t.world().Find("Floor");
        passable = floor->GetComponent<PassableCollider>();
        t.Frames(1);
    }
    // The hero's box is 0.8 high with its centre 0.4 above the origin, so its bottom lies exactly
    // at `y`. The frame afterwards lets the floor react before a test reads solid().
    void FeetAt(float y) {
        hero->transform().SetPosition({0, y, 0});
        t.Frames(1);
    }
    bool solid() const { return floor->GetComponent<engine::BoxCollider>()->enabled(); }
    std::string imageLayer() const {
        return floor->transform().children()[0]->GetComponent<engine::SpriteRenderer>()->sortingLayerName;
    }
};

} // namespace

TEST(PassableCollider, SolidWhileTheFeetAreAboveWithAMarginEitherWay) {
    struct Case {
        const char* name;
        // The state before the move matters: within 0.05 of the top the floor keeps whatever it
        // was.
        bool solidBefore;
        float feet; // relative to the floor's top
        bool solid;
    };
    // The rows at -0.04 and 0.04 both lie inside the margin and expect opposite results, because
    // one comes from a solid floor and the other from a passable one. The rows at -0.06 and 0.06
    // lie just outside it and flip the state.
    const Case cases[] = {
        {"standing on it", true, 0.015f, true},
        {"sunk less than the margin stays supported", true, -0.04f, true},
        {"sunk past the margin lets through", true, -0.06f, false},
        {"just above the top while passing stays passable", false, 0.04f, false},
        {"past the margin above turns solid", false, 0.06f, true},
        {"far below", false, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloorScene s;
        // The scene JSON gives the floor no tag, so this one has to be set at run time.
        EXPECT_EQ(s.floor->tag, "PassableCollider");
        // Heights 2 and -1 are far outside the margin around the top at 1, so the starting state
        // doesn't depend on history. The ASSERT below ends the test if that state is wrong, as the
        // second move would prove nothing.
        s.FeetAt(c.solidBefore ? 2.0f : -1.0f);
        ASSERT_EQ(s.solid(), c.solidBefore);
        s.FeetAt(1 + c.feet);
        EXPECT_EQ(s.solid(), c.solid);
    }
}

TEST(PassableCollider, ItsTopFollowsItsObject) {
    FloorScene s;
    s.floor->transform().SetPosition({0, 3, 0}); // carried up two units, say by an elevator
    // 2.5 is above the old top at 1 but below the new one at 3, so a top remembered from the start
    // would wrongly leave the floor solid. 3.1 is beyond the new margin's upper edge at 3.05.
    s.FeetAt(2.5f);
    EXPECT_FALSE(s.solid());
    s.FeetAt(3.1f);
    EXPECT_TRUE(s.solid());
}

TEST(PassableCollider, TheCharacterJumpsUpThroughAndStandsOnIt) {
    // the floor's top at 1.5: under the ground jump's height of about 1.8
    player_test::PlayerLevel l(R"({"name": "Floor", "layer": 12, "position": [0, 1.5], "components": [
        {"type": "BoxCollider", "fields": {"size": [3, 0.2], "offset": [0, -0.1]}},
        {"type": "PassableCollider"}]},)");
    l.Settle();
    ASSERT_NEAR(l.position().y, 0, 0.05);
    // A short press of two frames, then 1.5 seconds to rise and come down. Starting from y = 0,
    // the character can only end at 1.5 if the floor let it through on the way up and turned solid
    // before it landed.
    l.t.input().SetKey(engine::Key::Space, true);
    l.t.Frames(2);
    l.t.input().SetKey(engine::Key::Space, false);
    l.t.Seconds(1.5f);
    EXPECT_NEAR(l.position().y, 1.5f, 0.05);
    EXPECT_TRUE(l.pc->grounded);
    EXPECT_TRUE(l.t.world().Find("Floor")->GetComponent<engine::BoxCollider>()->enabled());
}

// Each variant names its picture through a field of its own, and the two swap layers in opposite
// directions.
TEST(PassableCollider, VariantsMoveTheirPictureBetweenLayers) {
    struct Case {
        const char* type;
        const char* field;
        const char* whileSolid;
        const char* whilePassable;
    };
    const Case cases[] = {
        {"PassableColliderBalkon", "ograda", "Characters", "Foreground"},
        {"PassableColliderElevator", "pozadina", "Foreground", "Characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // For the first row the fields become {"ograda": "@image"}, where "@image" refers to the
        // id of the floor's child.
        FloorScene s(c.type, std::string(R"({")") + c.field + R"(": "@image"})");
        s.FeetAt(2);
        EXPECT_TRUE(s.solid());
        EXPECT_EQ(s.imageLayer(), c.whileSolid);
        s.FeetAt(0);
        EXPECT_FALSE(s.solid());
        EXPECT_EQ(s.imageLayer(), c.whilePassable);
    }
    FloorScene noBackdrop("PassableColliderElevator"); // the backdrop is optional
    noBackdrop.FeetAt(0);
    EXPECT_FALSE(noBackdrop.solid());
}

TEST(PassableCollider, WithoutAPlayerItSaysSoAndStaysSolid) {
    FloorScene s("PassableCollider", "{}", false);
    // Several frames with a count of 1 show that the message is not repeated each frame.
    s.t.Frames(5);
    EXPECT_EQ(
        s.t.log().Count("PassableCollider on \"Floor\": no box collider on an object tagged \"Player\""), 1);
    EXPECT_TRUE(s.solid());
}
