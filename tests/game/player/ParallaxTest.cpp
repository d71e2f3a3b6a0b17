/*
 * Builds a small world from JSON, steps it frame by frame and reads back where Parallax has put
 * its layers. Each test makes its own ParallaxScene, whose constructor runs one frame before
 * handing over, so the character's starting position is already known when Walk first moves it.
 * Sideways shifts build up from step to step, while a layer's height is worked out from the
 * bounded reference height. The screen size is shared by the whole process, so the scene replaces
 * it on construction and puts it back on destruction.
 */
#include "game/player/Parallax.h"
#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "game/player/FollowTarget.h"
#include "game/player/PlayerCharacter.h"

#include <gtest/gtest.h>

#include <string>

using engine::Vec3;

namespace {

// A camera following the character "Hero" (at (0, 1)), and two layers: "Far" travels along with the
// view (scaleX -80), "Near" drifts against it (scaleX 30); the reference height is bounded to [-5, 5].
struct ParallaxScene {
    // Read by the member initialiser, before the constructor body sets the test's size; reading it
    // later would save the wrong one.
    engine::ScreenSize savedScreen = engine::Screen::size();
    testing_support::TestWorld t;
    game::Parallax* parallax = nullptr;
    game::FollowTarget* follow = nullptr;
    engine::Object *hero = nullptr, *far = nullptr, *near = nullptr;

    // parallaxFields is pasted in front of "minY", so a non-empty value must end with a comma, as
    // "smoothing": 3, does.
    explicit ParallaxScene(const std::string& parallaxFields = "") {
        engine::Screen::Set({1280, 720, 326});
        t.AddScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10],
             "components": [{"type": "Camera"}, {"type": "FollowTarget"}]},
            {"name": "Hero", "tag": "Player", "position": [0, 1], "components": [
                {"type": "Rigidbody", "fields": {"bodyType": "Kinematic"}}, {"type": "PlayerCharacter"}], "children": [
                {"name": "GroundCheck", "components": [{"type": "BoxCollider", "enabled": false}]},
                {"name": "ForwardCheck", "components": [{"type": "BoxCollider", "enabled": false}]}]},
            {"name": "Far", "id": "far", "position": [10, 0, 5]},
            {"name": "Near", "id": "near", "position": [-4, 0, 2]},
            {"name": "Parallax", "components": [{"type": "Parallax", "fields": {)" +
                   parallaxFields + R"("minY": -5, "maxY": 5, "layers": [
                {"transf": "@far", "scaleX": -80, "scaleY": -0.5, "offsetY": 1},
                {"transf": "@near", "scaleX": 30, "scaleY": 0, "offsetY": -2}]}}]}]})");
        hero = t.world().Find("Hero");
        far = t.world().Find("Far");
        near = t.world().Find("Near");
        engine::Object* p = t.world().Find("Parallax");
        parallax = p ? p->GetComponent<game::Parallax>() : nullptr;
        follow = t.world().Find("Main Camera")->GetComponent<game::FollowTarget>();
        // A fatal gtest assertion does not compile in a constructor, so a missing component is
        // recorded here and the test body still runs.
        EXPECT_NE(parallax, nullptr);
        t.Frames(1);
    }
    ~ParallaxScene() { engine::Screen::Set(savedScreen); }

    // Moves the character by dx, then runs one frame.
    void Walk(float dx, float y) {
        // dx is relative but y is absolute: two calls of Walk(0.5f, 10) end one unit further
        // along, at height 10.
        Vec3 p = hero->transform().position();
        hero->transform().SetPosition({p.x + dx, y, 0});
        t.Frames(1);
    }
};

} // namespace

TEST(Parallax, LayersMoveAtTheirRatesAgainstTheCharacterAndSitAtTheBoundedCameraHeight) {
    struct Case {
        const char* name;
        float heroY;
        float c; // the reference height: the character's y + the offset's 2, bounded to [-5, 5]
    };
    for (Case c : {Case{"inside the bounds", 1, 3}, Case{"above maxY", 10, 5}, Case{"below minY", -20, -5}}) {
        SCOPED_TRACE(c.name);
        ParallaxScene s;
        // Two half steps make up the one unit used below, so the sideways shift has to add up over
        // frames.
        s.Walk(0.5f, c.heroY);
        s.Walk(0.5f, c.heroY);
        // 0.01 × rate × 1 unit walked, against the walk
        EXPECT_NEAR(s.far->transform().position().x, 10 + 0.8f, 1e-4f);
        EXPECT_NEAR(s.near->transform().position().x, -4 - 0.3f, 1e-4f);
        // Height is c + offsetY + scaleY × c. Inside the bounds that is 3 + 1 - 1.5 = 2.5, at maxY
        // 5 + 1 - 2.5 = 3.5, at minY -5 + 1 + 2.5 = -1.5.
        EXPECT_NEAR(s.far->transform().position().y, c.c + 1 - 0.5f * c.c, 1e-4f);
        EXPECT_NEAR(s.near->transform().position().y, c.c - 2, 1e-4f);
        EXPECT_EQ(s.far->transform().position().z, 5); // depth is kept
        EXPECT_EQ(s.parallax->lastPlayer, s.hero->transform().position());
    }
}

// One unit at scaleX 30 shifts the layer by 0.3 without the field. With 3 it shifts by 30, not 90,
// so the factor is held to 1.
TEST(Parallax, SmoothingAboveOneMovesALayerByItsFullRate) {
    ParallaxScene s(R"("smoothing": 3, )");
    s.Walk(1, 1);
    EXPECT_NEAR(s.near->transform().position().x, -4 - 30, 1e-3f);
}

// The character stays at y 1, which alone would give a reference of 3 and put the near layer at 1;
// the expected 3 can only come from the camera's height.
TEST(Parallax, WhileTheCameraPeeksTheLayersFollowTheViewsHeight) {
    ParallaxScene s;
    s.follow->StartSequence(s.follow->PeekAt({0, 20, 0}, 5, false, 0));
    s.t.Frames(2);
    // the camera sits at 22: the reference is 22 - 2 + the offset's 2, bounded to 5
    EXPECT_NEAR(s.near->transform().position().y, 5 - 2, 1e-4f);
}

TEST(Parallax, NothingMovesWhileTheCharacterIsDeadOrParallaxIsSwitchedOff) {
    struct Case {
        const char* name;
        void (*stop)(ParallaxScene&);
        void (*resume)(ParallaxScene&);
    };
    for (Case c :
         {Case{"the character is dead",
               [](ParallaxScene& s) { s.hero->GetComponent<game::PlayerCharacter>()->dead = true; },
               [](ParallaxScene& s) { s.hero->GetComponent<game::PlayerCharacter>()->dead = false; }},
          Case{"DisableParallax", [](ParallaxScene& s) { s.parallax->DisableParallax(); },
               [](ParallaxScene& s) { s.parallax->EnableParallax(); }}}) {
        SCOPED_TRACE(c.name);
        ParallaxScene s;
        // Taken after the constructor's first frame, so they are the layers' settled places and
        // not the raw ones from the JSON.
        Vec3 far = s.far->transform().position(), near = s.near->transform().position();
        c.stop(s);
        s.Walk(2, 4);
        s.Walk(2, 4);
        EXPECT_EQ(s.far->transform().position(), far);
        EXPECT_EQ(s.near->transform().position(), near);
        c.resume(s);
        // No sideways step is needed to see movement again: the reference goes from 1 + 2 = 3 to 4
        // + 2, bounded to 5, so the near layer's height changes from 1 to 3.
        s.Walk(0, 4);
        EXPECT_NE(s.near->transform().position(), near);
    }
}
