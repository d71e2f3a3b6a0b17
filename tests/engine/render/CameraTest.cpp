/*
 * Checks the camera's conversions between world units, screen pixels and viewport fractions, and
 * which camera counts as the main one. The conversion test walks a table: it sets a screen size,
 * builds a world with one camera and compares four conversions with the same three points, so
 * there and back must agree. The screen size lives outside the world, so a scope object guards it
 * for the tests that follow.
 */
#include "engine/render/Camera.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Sets the screen for one test and puts the default back afterwards.
struct ScreenScope {
    // The initialiser list reads the old size before the body sets the new one, so the destructor
    // has the right size to restore.
    explicit ScreenScope(ScreenSize s) : saved(Screen::size()) { Screen::Set(s); }
    ~ScreenScope() { Screen::Set(saved); }
    ScreenSize saved;
};

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

} // namespace

TEST(Camera, ConvertsBetweenWorldScreenAndViewportWithoutAWindow) {
    struct Case {
        const char* name;
        ScreenSize screen;
        Vec3 cameraAt;
        float size;
        Rect viewport;
        // z is the distance in front of the camera: world z 0 seen from z -10 gives 10. The way
        // back needs it to recover the world z.
        Vec3 world, screenPx, viewportPt;
    };
    // Viewport points are fractions of this rect, not of the screen: the tablet's bottom edge is
    // viewport y 0 but pixel 0.07 × 1536 = 107.52.
    const Rect full{0, 0, 1, 1}, tablet{0, 0.07f, 1, 0.85f};
    // 1280×720 at size 5: 72 px per unit, the view is ±8.889 × ±5 units
    const Case cases[] = {
        {"centre", {1280, 720, 96}, {0, 0, -10}, 5, full, {0, 0, 0}, {640, 360, 10}, {0.5f, 0.5f, 10}},
        {"bottom-left corner",
         {1280, 720, 96},
         {0, 0, -10},
         5,
         full,
         {-1280.0f / 144, -5, 0},
         {0, 0, 10},
         {0, 0, 10}},
        {"top-right corner",
         {1280, 720, 96},
         {0, 0, -10},
         5,
         full,
         {1280.0f / 144, 5, 0},
         {1280, 720, 10},
         {1, 1, 10}},
        {"camera moved, smaller size",
         {1280, 720, 96},
         {3, -2, 0},
         2.5f,
         full,
         {4, -1, 0},
         {640 + 144, 360 + 144, 0},
         {0.5f + 144.0f / 1280, 0.5f + 0.2f, 0}},
        // tablet: the viewport starts 7% up and is 85% high: 1305.6 px high, 130.56 px per unit
        {"tablet centre",
         {2048, 1536, 264},
         {0, 0, 0},
         5,
         tablet,
         {0, 0, 0},
         {1024, 107.52f + 652.8f, 0},
         {0.5f, 0.5f, 0}},
        {"tablet bottom edge",
         {2048, 1536, 264},
         {0, 0, 0},
         5,
         tablet,
         {0, -5, 0},
         {1024, 107.52f, 0},
         {0.5f, 0, 0}},
        {"tablet top-left",
         {2048, 1536, 264},
         {0, 0, 0},
         5,
         tablet,
         {-1024 / 130.56f, 5, 0},
         {0, 107.52f + 1305.6f, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenScope screen(c.screen);
        World world;
        Object& o = world.CreateObject("Camera");
        o.transform().SetPosition(c.cameraAt);
        Camera& cam = o.AddComponent<Camera>();
        // Half the view's height: 2.5 on 720 px makes 720 / 5 = 144 px per unit, so a point one
        // unit right and up of the camera lands 144 px from the centre both ways.
        cam.orthographicSize = c.size;
        cam.rect = c.viewport;
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screenPx);
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewportPt);
        ExpectNear(cam.ScreenToWorldPoint(c.screenPx), c.world);
        ExpectNear(cam.ViewportToWorldPoint(c.viewportPt), c.world);
    }
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    World world;
    Object& other = world.CreateObject("Minimap");
    other.AddComponent<Camera>();
    // This camera is enabled but has no tag, so it does not count.
    EXPECT_EQ(Camera::main(), nullptr);

    Object& o = world.CreateObject("Main Camera");
    o.tag = "MainCamera";
    Camera& cam = o.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam.SetEnabled(true);
    // The component is enabled again by now, so the null below comes from the inactive object
    // alone.
    o.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    o.SetActive(true);
    EXPECT_EQ(Camera::main(), &cam);
}
