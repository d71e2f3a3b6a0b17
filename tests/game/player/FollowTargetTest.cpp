/*
 * Checks where the camera ends up when following, looking up or down, frozen on an axis or peeking
 * at a point, and how the view is laid out on phone and tablet. Most tests build a CameraScene,
 * call the FollowTarget directly, advance frames and compare the camera's position with the
 * character's. The expected numbers rest on a character at (3, 1) and a rest offset of (0, 2,
 * -10), so the camera starts at (3, 3, -10). Requests take effect when a frame runs, so a call
 * must be followed by one before the position is read. The screen size is shared global state,
 * which ScreenScope sets and puts back.
 */
#include "game/player/FollowTarget.h"
#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/player/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec3;
using game::FollowTarget;

namespace {

// The height in inches is the second number divided by the third: 720 / 326 is about 2.2, and 1536
// / 264 about 5.8.
constexpr engine::ScreenSize kPhone{1280, 720, 326};   // 2.2 inches tall
constexpr engine::ScreenSize kTablet{2048, 1536, 264}; // 5.8 inches tall

// Puts a screen in place for one test and the previous one back after it.
struct ScreenScope {
    // The initializer runs before the constructor's body, so this holds the size from before the
    // change. Nested scopes unwind in reverse order, each putting back what it found.
    engine::ScreenSize saved = engine::Screen::size();
    explicit ScreenScope(const engine::ScreenSize& s) { engine::Screen::Set(s); }
    ~ScreenScope() { engine::Screen::Set(saved); }
};

// A main camera with a FollowTarget at its defaults and the character "Hero" (tag "Player") at (3, 1).
struct CameraScene {
    // Must stay declared before the world: members are built in order and destroyed in reverse, so
    // the phone screen is in place before the scene loads and until the world is gone.
    ScreenScope screen{kPhone};
    testing_support::TestWorld t;
    FollowTarget* follow = nullptr;
    engine::Object* hero = nullptr;

    // `followFields` is a complete JSON object, while `extra` is a list of objects each ending in
    // a comma, placed ahead of the camera.
    explicit CameraScene(const std::string& followFields = "{}", const std::string& extra = "") {
        t.AddScene(R"({"objects": [)" + extra +
                   R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                          {"type": "Camera"}, {"type": "FollowTarget", "fields": )" +
                   followFields + R"(}]},
                      {"name": "Hero", "tag": "Player", "position": [3, 1]}]})");
        hero = t.world().Find("Hero");
        engine::Object* cam = t.world().Find("Main Camera");
        follow = cam ? cam->GetComponent<FollowTarget>() : nullptr;
        EXPECT_NE(follow, nullptr);
        // The camera is placed at (0, 0, -10) in the scene; this frame brings it to its offset
        // from the character.
        t.Frames(1);
    }
    Vec3 camera() const { return follow->transform().position(); }
    void MoveHero(Vec3 p) { hero->transform().SetPosition(p); }
    // The camera's height above the character's.
    float height() const { return camera().y - hero->transform().position().y; }
};

// A failure is reported at these lines and not at the caller's, so tests with several cases need
// their SCOPED_TRACE to tell which one failed.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(FollowTarget, KeepsTheCameraAtTheOffsetFromTheCharacterAfterEveryUpdate) {
    CameraScene s;
    EXPECT_EQ(s.follow->origOffset, Vec3(0, 2, -10));
    ExpectNear(s.camera(), {3, 3, -10});
    s.MoveHero({-7, 4, 0});
    s.t.Frames(1);
    ExpectNear(s.camera(), {-7, 6, -10}); // the depth comes from the offset
}

// The character is still in the scene at (3, 1) but has no say. The camera stands at (20, -3, 0)
// plus (1, 1, -5). The reference goes by the id "other", not by the name "Other".
TEST(FollowTarget, FollowsItsOwnTargetWhenOneIsSet) {
    CameraScene s(R"({"target": "@other", "offset": [1, 1, -5]})",
                  R"({"name": "Other", "id": "other", "position": [20, -3]},)");
    ExpectNear(s.camera(), {21, -2, -5});
}

// A positive amount looks down, so the shift is the negated amount held between -4.5 and 2. For
// example 1000 becomes -1000 and then -4.5, while -0.75 becomes 0.75 untouched. With the rest
// height of 2, the offset stays between -2.5 and 4.
TEST(FollowTarget, LookingShiftsTheViewAtOnceWithinFourAndAHalfDownAndTwoUp) {
    struct Case {
        float amount, shift;
    };
    // the Down Arrow asks for 1000; a drag and the stick for a few units either way
    for (Case c : {Case{1000, -4.5f}, Case{-1000, 2}, Case{4.5f, -4.5f}, Case{1.5f, -1.5f},
                   Case{-0.75f, 0.75f}, Case{0, 0}}) {
        SCOPED_TRACE(c.amount);
        CameraScene s;
        s.follow->LookDown(c.amount);
        s.t.Frames(1);
        EXPECT_FLOAT_EQ(s.follow->offset.y, 2 + c.shift);
        EXPECT_FLOAT_EQ(s.height(), 2 + c.shift);
        // The flag means that a look is running, not its direction: it is up for looks upward and
        // for an amount of 0 too.
        EXPECT_TRUE(s.follow->lookDown);
    }
}

// A look request of NaN (a broken drag reading) would leave the camera at NaN; it is ignored.
TEST(FollowTarget, ALookOfNaNLeavesTheViewWhereItIs) {
    CameraScene s;
    s.follow->LookDown(1.5f);
    s.t.Frames(1);
    // NaN compares false with both limits, so limiting the range alone would let it through.
    s.follow->LookDown(std::nanf(""));
    s.t.Frames(1);
    EXPECT_FLOAT_EQ(s.height(), 0.5f);
    EXPECT_FLOAT_EQ(s.follow->lookDownTarget, -1.5f);
}

// The amounts lie within the limits, so the height is 2 minus the amount in the very next frame,
// even on a change of direction. Only the way back is eased: it starts from 2 - 2.5 = -0.5 and is
// over after 0.13 + 0.15 = 0.28 s.
TEST(FollowTarget, ALookFollowsEveryNewAmountWithoutEasingAndEasesBackInAQuarterSecond) {
    CameraScene s;
    for (float amount : {1.0f, 3.0f, -1.0f, 2.5f}) {
        s.follow->LookDown(amount);
        s.t.Frames(1);
        EXPECT_FLOAT_EQ(s.height(), 2 - amount);
    }
    s.follow->StopLookingDown();
    s.t.Frames(8); // 0.13 s: on the way back, not there yet
    EXPECT_GT(s.follow->offset.y, -0.5f);
    EXPECT_LT(s.follow->offset.y, 2);
    // The look counts as running until the view is back at rest, not just until the stop is asked
    // for.
    EXPECT_TRUE(s.follow->lookDown);
    s.t.Seconds(0.15f);
    // Compared exactly, so the easing has to end on the rest offset itself and leave no small
    // remainder.
    EXPECT_EQ(s.follow->offset, s.follow->origOffset);
    EXPECT_FALSE(s.follow->lookDown);
    EXPECT_FALSE(s.follow->stopLookingDown);
}

// A stop raises a flag that is cleared when a look has returned to rest. With no look running
// nothing clears it, so it outlasts the frame and uses up the next look: that one gives no shift,
// and after 0.3 s both flags are down. The look after it works normally and gives 2 - 3 = -1.
TEST(FollowTarget, AStopWithNoLookRunningStaysRaisedAndTheNextLookOnlyReturnsToRest) {
    struct Case {
        const char* name;
        bool disabledWhileStopping;
    };
    for (Case c :
         {Case{"stopped with no look running", false}, Case{"stopped while looks are disabled", true}}) {
        SCOPED_TRACE(c.name);
        CameraScene s;
        if (c.disabledWhileStopping) {
            s.follow->DisableLookingDown();
            s.follow->LookDown(1000); // ignored
            s.t.Frames(1);
            EXPECT_FALSE(s.follow->lookDown);
            EXPECT_FLOAT_EQ(s.height(), 2);
        }
        s.follow->StopLookingDown();
        s.follow->EnableLookingDown();
        s.t.Frames(1);
        EXPECT_TRUE(s.follow->stopLookingDown);

        s.follow->LookDown(3);
        s.t.Frames(1);
        EXPECT_FLOAT_EQ(s.height(), 2); // the raised flag wins: back to rest, no shift
        s.t.Seconds(0.3f);
        EXPECT_FALSE(s.follow->lookDown);
        EXPECT_FALSE(s.follow->stopLookingDown);

        s.follow->LookDown(3);
        s.t.Frames(1);
        EXPECT_FLOAT_EQ(s.height(), -1);
    }
}

// Each axis is held on its own. The free camera would go to (8, -4); with y frozen it keeps the 3
// it had, with x frozen the other 3. After unfreezing it catches up within one frame, without
// easing.
TEST(FollowTarget, AFrozenAxisHoldsTheCameraThereUntilUnfrozen) {
    struct Case {
        const char* name;
        bool freezeX, freezeY;
        Vec3 camera; // after the character moved from (3, 1) to (8, -6)
    };
    for (Case c :
         {Case{"y frozen: the camera keeps its height while the character falls", false, true, {8, 3, -10}},
          Case{"only x frozen: it still follows vertically", true, false, {3, -4, -10}},
          Case{"both frozen", true, true, {3, 3, -10}}}) {
        SCOPED_TRACE(c.name);
        CameraScene s;
        if (c.freezeX) s.follow->FreezeX();
        if (c.freezeY) s.follow->FreezeY();
        s.MoveHero({8, -6, 0});
        s.t.Frames(3);
        ExpectNear(s.camera(), c.camera);
        s.follow->UnFreezeX();
        s.follow->UnFreezeY();
        s.t.Frames(1);
        ExpectNear(s.camera(), {8, -4, -10});
    }
}

// The flight takes 0.3 s and the stay 1 s. At 0.35 s the camera has arrived, and at 1.25 s it is
// still there, just before the stay ends at 1.3 s. The character is moved twice meanwhile, so the
// point where the peek began, (3, 3, -10), and the point to follow afterwards, (9, 22, -10),
// cannot be confused.
TEST(FollowTarget, APeekFliesToThePointStaysAndHandsTheCameraBack) {
    struct Case {
        const char* name;
        bool returnCamera;
    };
    for (Case c : {Case{"returning: it flies back to where it was, then follows", true},
                   Case{"not returning: following snaps back to the character", false}}) {
        SCOPED_TRACE(c.name);
        CameraScene s;
        engine::Object& caller = s.t.world().CreateObject("Switch");
        caller.AddComponent<engine::Behaviour>().StartSequence(
            s.follow->PeekAt({9, 12, 0}, 1.0f, c.returnCamera, 0.3f));
        // Already true before a frame has run: starting the sequence carries it through its first
        // part at once.
        EXPECT_TRUE(s.follow->peeking);
        ASSERT_TRUE(s.follow->peekTarget.has_value());
        EXPECT_EQ(*s.follow->peekTarget, Vec3(9, 14, -10)); // at the rest height above the point

        s.MoveHero({6, 2, 0}); // following is suspended during the peek
        s.t.Seconds(0.35f);
        ExpectNear(s.camera(), {9, 14, -10});
        s.t.Seconds(0.9f);
        ExpectNear(s.camera(), {9, 14, -10}); // the stay, in game time
        s.MoveHero({9, 20, 0});

        bool passedStart = false;
        // The limit of 60 frames turns a peek that never ends into a failed check below instead of
        // an endless loop.
        for (int frame = 0; frame < 60 && s.follow->peeking; ++frame) {
            s.t.Frames(1);
            // Remembers whether any frame came to the starting point, since the returning camera
            // passes it and then leaves to follow the character.
            passedStart |= Vec3::Distance(s.camera(), {3, 3, -10}) < 1e-3f;
        }
        EXPECT_FALSE(s.follow->peeking);
        EXPECT_EQ(passedStart, c.returnCamera);
        EXPECT_FALSE(s.follow->peekTarget.has_value());
        EXPECT_FALSE(s.follow->stopLookingDown);
        s.t.Frames(1);
        ExpectNear(s.camera(), {9, 22, -10});
    }
}

TEST(FollowTarget, APeekStartedDuringALookEndsTheLook) {
    CameraScene s;
    s.follow->LookDown(1000);
    s.t.Frames(1);
    // With no flight and no stay, the wait that follows is for the look's quarter-second way back.
    s.follow->StartSequence(s.follow->PeekAt({0, 0, 0}, 0, false, 0));
    s.t.Seconds(0.4f);
    EXPECT_FALSE(s.follow->peeking);
    EXPECT_FALSE(s.follow->lookDown);
    EXPECT_EQ(s.follow->offset, s.follow->origOffset);
    EXPECT_FLOAT_EQ(s.height(), 2);
}

// Regression: a switch removed in the middle of its peek left the camera parked at the peek point.
TEST(FollowTarget, APeekWhoseCallerIsRemovedHandsTheCameraBackToFollowing) {
    CameraScene s;
    engine::Object& caller = s.t.world().CreateObject("Switch");
    // The caller runs the sequence, so destroying it at 0.5 s, early in the 5 s stay, cuts the
    // peek off before its own ending. Following has to resume without it.
    caller.AddComponent<engine::Behaviour>().StartSequence(s.follow->PeekAt({9, 12, 0}, 5.0f, true, 0.3f));
    s.t.Seconds(0.5f);
    s.t.world().Destroy(caller);
    s.t.Frames(2);
    EXPECT_FALSE(s.follow->peeking);
    ExpectNear(s.camera(), {3, 3, -10});
}

// On the tablet the viewport's bottom edge rises from 0 to 0.07 and its height shrinks from 1 to
// 0.85, which leaves 0.08 free at the top; the horizontal part is unchanged. The phone keeps the
// rect given in the scene and the canvas stays hidden.
TEST(FollowTarget, OnATabletTheViewportMakesRoomForTheHudAndTheTabletCanvasShows) {
    struct Case {
        const char* name;
        engine::ScreenSize screen;
        engine::Rect viewport;
        bool canvasShown;
    };
    for (Case c : {Case{"phone", kPhone, {0.25f, 0, 0.5f, 1}, false},
                   Case{"tablet", kTablet, {0.25f, 0.07f, 0.5f, 0.85f}, true}}) {
        SCOPED_TRACE(c.name);
        // Set before the world is built, so the scene loads and runs its first frame with this
        // screen size.
        ScreenScope screen(c.screen);
        testing_support::TestWorld t;
        t.AddScene(R"({"objects": [
            {"name": "TabletCanvas", "id": "canvas", "active": false},
            {"name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "fields": {"rect": [0.25, 0, 0.5, 1]}},
                {"type": "FollowTarget", "fields": {"tabletCanvas": "@canvas"}}]}]})");
        t.Frames(1);
        engine::Object* cam = t.world().Find("Main Camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->GetComponent<engine::Camera>()->rect, c.viewport);
        bool shown = false; // Find sees active objects only: look among the roots
        for (engine::Object* r : t.world().roots())
            if (r->name == "TabletCanvas") shown = r->activeSelf();
        EXPECT_EQ(shown, c.canvasShown);
    }
}

// Unlike FollowTarget at its defaults, there is no height offset: the camera takes the character's
// x and y as they are. Its depth of -3 in the scene is replaced by -10.
TEST(CameraController, PutsTheCameraOnTheCharacterAtDepthTen) {
    ScreenScope screen(kPhone);
    testing_support::TestWorld t;
    t.AddScene(R"({"objects": [
        {"name": "Cam", "position": [0, 0, -3], "components": [{"type": "CameraController"}]},
        {"name": "Hero", "tag": "Player", "position": [4, -2]}]})");
    t.Frames(1);
    ExpectNear(t.world().Find("Cam")->transform().position(), {4, -2, -10});
}
