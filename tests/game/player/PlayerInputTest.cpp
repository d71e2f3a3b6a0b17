// Player input: keys, gamepad and touch buttons turned into Move commands, jumps handed to the
// physics step, items, and the modes set from outside.
#include "PlayerFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/render/BlurEffect.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/InventoryManager.h"
#include "game/player/FollowTarget.h"
#include "game/player/InputTargets.h"
#include "game/player/UseWithJump.h"
#include "game/ui/GameUI.h"

#include <array>
#include <functional>
#include <optional>

using engine::Key;
using player_test::PlayerLevel;

namespace {

// A usable object: counts how often the character works it.
struct UsableProbe : engine::Behaviour, game::UseWithJump {
    // A count rather than a flag, so a test can tell one use from a use repeated in every step.
    int uses = 0;
    void UseObject(engine::Object&) override { ++uses; }
    engine::Sequence DisableForTime() override { co_await engine::NextFrame(); }
};
BRIMBLE_COMPONENT_NAMED(UsableProbe, "PlayerTestUsableProbe");

engine::Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The HUD's touch buttons, left, right and jump. These tests play on a touch screen, where the
// buttons are on screen from the start.
std::array<engine::Rect, 3> Buttons() {
    // Has to be set before the level is built. It is static and stays true after the return, so
    // levels a test builds later also have the buttons on screen; the desktop test sets it back to
    // false.
    game::GameUI::touchDevice = true;
    PlayerLevel l;
    l.t.Frames(1);
    std::array<engine::Rect, 3> keys{};
    EXPECT_TRUE(game::InputTargets::Of(l.t.world()).hud().GetKeysForInput(keys));
    return keys;
}

} // namespace

// Each source gives a full -1, 0 or 1, so a stick at -0.06 moves as fast as a key. Opposite
// directions add up to 0, and scrambling flips the sign: the left button gives 1 and a stick at 1
// gives -1. Exactly 0.05 either way still counts as rest.
TEST(PlayerInput, DirectionsFromKeysStickAndTouchButtons) {
    struct Case {
        const char* name;
        std::function<void(engine::ScriptedInputFeed&)> hold;
        bool scrambled;
        float move;
    };
    auto keys = Buttons();
    const Case cases[] = {
        {"right arrow", [](auto& in) { in.SetKey(Key::Right, true); }, false, 1},
        {"left touch button",
         [&](auto& in) { in.Touch(1, engine::TouchPhase::Began, Centre(keys[0]).x, Centre(keys[0]).y); },
         false, -1},
        {"right touch button",
         [&](auto& in) { in.Touch(1, engine::TouchPhase::Began, Centre(keys[1]).x, Centre(keys[1]).y); },
         false, 1},
        {"touch off the buttons", [](auto& in) { in.Touch(1, engine::TouchPhase::Began, 640, 500); }, false,
         0},
        {"both at once",
         [&](auto& in) {
             in.Touch(1, engine::TouchPhase::Began, Centre(keys[0]).x, Centre(keys[0]).y);
             in.SetKey(Key::Right, true);
         },
         false, 0},
        {"stick at the dead zone", [](auto& in) { in.SetAxis("Horizontal", 0.05f); }, false, 0},
        {"stick at minus the dead zone", [](auto& in) { in.SetAxis("Horizontal", -0.05f); }, false, 0},
        {"stick past the dead zone", [](auto& in) { in.SetAxis("Horizontal", -0.06f); }, false, -1},
        {"scrambled left button",
         [&](auto& in) { in.Touch(1, engine::TouchPhase::Began, Centre(keys[0]).x, Centre(keys[0]).y); },
         true, 1},
        {"scrambled stick", [](auto& in) { in.SetAxis("Horizontal", 1); }, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLevel l;
        // Lets the HUD run once before the touch begins, as Buttons does before it asks for the
        // rectangles.
        l.t.Frames(1);
        if (c.scrambled) l.input->ScrambleControls();
        EXPECT_EQ(l.input->IsControlsChanged(), c.scrambled);
        c.hold(l.t.input());
        l.t.FixedSteps(2);
        EXPECT_FLOAT_EQ(l.pc->lastMove, c.move);
    }
}

// Letting go and pressing the opposite key both bring the direction to 0, so both must give the
// same single stopping step.
TEST(PlayerInput, StopOnlyInTheStepWhereTheDirectionIsReleasedOrCancelled) {
    for (bool secondJoins : {false, true}) {
        SCOPED_TRACE(secondJoins ? "the other direction joins" : "released");
        PlayerLevel l;
        l.Settle();
        l.t.input().SetKey(Key::Right, true);
        l.t.FixedSteps(3);
        if (secondJoins)
            l.t.input().SetKey(Key::Left, true);
        else
            l.t.input().SetKey(Key::Right, false);
        l.t.FixedSteps(1);
        // Half of the top speed 4.5, so 2.25, for this one step.
        EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, 4.5f * 0.5f); // the half-speed step that stop gives
        // Taken between the two steps: once stop is false, the next step starts from the speed the
        // body really has. A stop that stayed true would give 2.25 again.
        float coasting = l.body->velocity().x;
        l.t.FixedSteps(1);
        EXPECT_FLOAT_EQ(l.pc->finalVelocity.x, coasting); // stop is false from then on
    }
}

// Presses are seen in frames but jumps are made in physics steps, so a press has to wait for its
// step. Two waiting presses must not merge into one: the first gives the jump from the ground, the
// second the jump in the air.
TEST(PlayerInput, TwoJumpPressesBeforeOneStepGiveTwoJumpsInTurn) {
    PlayerLevel l;
    l.Settle();
    auto& w = l.t.world();
    // two short frames with no physics step between them, a press in each
    l.t.input().SetKey(Key::Space, true);
    // Three frames of 0.004 s make 0.012 s, less than the 0.02 s of a physics step. The key is
    // released in the middle one because a held key would count as a single press.
    w.Step(0.004f);
    l.t.input().SetKey(Key::Space, false);
    w.Step(0.004f);
    l.t.input().SetKey(Key::Space, true);
    w.Step(0.004f);
    // Still on the ground after both presses, which confirms that no step has used them yet.
    EXPECT_TRUE(l.pc->grounded);
    l.t.input().SetKey(Key::Space, false);
    w.Step(0.02f); // the ground jump; the second press becomes the next request
    EXPECT_EQ(l.pc->cliffHangerState, game::CliffHanger::Jumped);
    EXPECT_FALSE(l.pc->doubleJumped);
    w.Step(0.02f); // the air jump
    EXPECT_TRUE(l.pc->doubleJumped);
}

// Each source must produce the same jump, one frame for the press and one physics step for the
// jump itself.
TEST(PlayerInput, JumpButtonTouchFire1AndUpArrowJump) {
    struct Case {
        const char* name;
        std::function<void(engine::ScriptedInputFeed&)> press;
    };
    auto keys = Buttons();
    const Case cases[] = {
        {"Up", [](auto& in) { in.SetKey(Key::Up, true); }},
        {"Fire1", [](auto& in) { in.SetButton("Fire1", true); }},
        {"jump button",
         [&](auto& in) { in.Touch(2, engine::TouchPhase::Began, Centre(keys[2]).x, Centre(keys[2]).y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLevel l;
        l.Settle();
        c.press(l.t.input());
        l.t.Frames(1);
        // The flag is gone by the end of the frame, so the jump in the next step comes from a
        // request kept apart from it.
        EXPECT_TRUE(l.input->jumpPressedLastFrame == false); // cleared after the frame's updates
        l.t.FixedSteps(1);
        EXPECT_EQ(l.pc->cliffHangerState, game::CliffHanger::Jumped);
    }
}

// A jump press beside usable objects is spent on them. Each one in reach is worked once, and the
// character stays on the ground.
TEST(PlayerInput, JumpAtUsableObjectsWorksEachInsteadOfJumping) {
    auto lever = [](const char* name, float x) {
        return std::string(R"({"name": ")") + name + R"(", "layer": 11, "position": [)" + std::to_string(x) +
               R"(, 0.2], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.4, 1]}},
                  {"type": "PlayerTestUsableProbe"}]},)";
    };
    // The triggers are 0.4 wide, so they span -0.3 to 0.1 and -0.1 to 0.3. Both cover x = 0, where
    // the character stands.
    PlayerLevel l(lever("Lever", -0.1f) + lever("Button", 0.1f));
    l.Settle();
    l.t.input().SetKey(Key::Space, true);
    l.t.Frames(1);
    // The key stays down for both steps, so a count of 1 also shows that holding it does not work
    // the object again.
    l.t.FixedSteps(2);
    EXPECT_EQ(l.t.world().Find("Lever")->GetComponent<UsableProbe>()->uses, 1);
    EXPECT_EQ(l.t.world().Find("Button")->GetComponent<UsableProbe>()->uses, 1);
    EXPECT_TRUE(l.pc->grounded);
    EXPECT_EQ(l.pc->cliffHangerState, game::CliffHanger::Grounded);
}

// The order matters: the forced walk is running first, so that DisableInput has something to
// overrule.
TEST(PlayerInput, DisabledInputHaltsAndSwallowsJumpsAndBeatsTheForcedWalk) {
    PlayerLevel l;
    l.Settle();
    l.input->EndSequence(true);
    l.t.FixedSteps(3);
    EXPECT_FLOAT_EQ(l.pc->lastMove, 1); // the forced walk runs right whatever the input
    l.input->DisableInput();
    l.t.input().SetKey(Key::Space, true);
    l.t.Frames(1);
    // 30 steps are 0.6 s, time enough for the walk to die away and for a jump kept from the press
    // to show itself.
    l.t.FixedSteps(30);
    EXPECT_FLOAT_EQ(l.pc->lastMove, 0);
    EXPECT_EQ(l.pc->cliffHangerState, game::CliffHanger::Grounded);
    EXPECT_NEAR(l.body->velocity().x, 0, 0.05);
}

// Held inputs must count once. The D-pad is an axis and gives no press of its own, so it has to
// return to 0 before it can act again.
TEST(PlayerInput, ItemButtonsAndDPadActOnThePressOnly) {
    PlayerLevel l;
    game::InventoryManager* inventory = game::InventoryManager::inst();
    ASSERT_NE(inventory, nullptr);
    inventory->SetInventoryCount(game::InventoryType::Beans, 3);
    l.t.input().SetAxis("Xbox360ControllerDPadX", -1);
    // Five frames at -1 move the selection one step, from none back to the last item. A step in
    // each frame would have ended on another item.
    l.t.Frames(5);
    EXPECT_EQ(inventory->GetSelectedItem(), game::InventoryType::Antidote)
        << "one step back from none: the last";
    // A frame at rest makes the following 1 a new press.
    l.t.input().SetAxis("Xbox360ControllerDPadX", 0);
    l.t.Frames(1);
    l.t.input().SetAxis("Xbox360ControllerDPadX", 1);
    l.t.Frames(3);
    EXPECT_EQ(inventory->GetSelectedItem(), game::InventoryType::Beans)
        << "one step on from the last: the first";
    l.t.input().SetButton("Fire3", true);
    // Four frames with the button held use one item, so 3 beans become 2.
    l.t.Frames(4);
    EXPECT_EQ(inventory->GetInventoryCount(game::InventoryType::Beans), 2);
    l.input->DisableInput();
    // Released for a frame and pressed again, so that the press below is a new one and only the
    // disabled input can be the reason it does nothing.
    l.t.input().SetButton("Fire3", false);
    l.t.Frames(1);
    l.t.input().SetButton("Fire3", true);
    l.t.Frames(1);
    EXPECT_EQ(inventory->GetInventoryCount(game::InventoryType::Beans), 2); // ignored while input is disabled
}

// Being fat lowers maxSpeed from 4.5 to 3.5, so the test checks the effect as well as the flag.
TEST(PlayerInput, DebugKeyF9TogglesFatOnlyWithTheDebugToolsOn) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug tools on" : "debug tools off");
        game::GlobalSettings::debugTools = debug;
        PlayerLevel l;
        l.t.input().SetKey(Key::F9, true);
        // The key is down for two frames. A toggle in each of them would end where it began, so
        // GetFat returning true also shows that it acts on the press only.
        l.t.Frames(2);
        EXPECT_EQ(l.pc->GetFat(), debug);
        EXPECT_FLOAT_EQ(l.pc->maxSpeed, debug ? 3.5f : 4.5f);
    }
}

namespace {

// The level with a main camera that follows the character and can blur.
const char* kMainCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
    {"type": "Camera"}, {"type": "FollowTarget"}, {"type": "BlurEffect", "enabled": false}]},)";

// Works only for a level built with kMainCamera, since the result of Find is not checked.
game::FollowTarget* Follower(PlayerLevel& l) {
    return l.t.world().Find("Main Camera")->GetComponent<game::FollowTarget>();
}

// Reads jumpPressedLastFrame after PlayerInput's update and before it is cleared.
struct JumpPressProbe : engine::Behaviour {
    // Once true it stays true, so the test can read it after the frame has cleared the flag
    // itself.
    bool seen = false;
    void Update() override { seen = seen || GetComponent<game::PlayerInput>()->jumpPressedLastFrame; }
};
BRIMBLE_COMPONENT_NAMED(JumpPressProbe, "PlayerTestJumpPressProbe");

} // namespace

// lookDownTarget holds what was asked for, while the camera's offset moves only within limits,
// from -4.5 down to 2 up. So Down Arrow asks for -1000 and the stick for -6.5, yet both shift the
// view by -4.5. Smaller amounts, such as -0.06 from a drag, pass unchanged.
TEST(PlayerInput, LookFromTheStickTheDownArrowAndADragOffTheButtons) {
    using engine::TouchPhase;
    using Feed = engine::ScriptedInputFeed;
    // Buttons builds and drops a level of its own, so it is called before the loop makes the level
    // under test.
    const engine::Vec2 jumpButton = Centre(Buttons()[2]);
    const float x = 800, y = jumpButton.y; // off every button
    struct Case {
        const char* name;
        std::function<void(PlayerLevel&)> start, release;
        std::optional<float> target; // the asked shift (the negated amount); none: no look
        float view;                  // the camera's shift from its rest offset
        bool backAtRest;             // after the release
    };
    auto stick = [](float a) {
        return [a](PlayerLevel& l) { l.t.input().SetAxis("Xbox360ControllerRightY", a); };
    };
    auto down = [](bool held) { return [held](PlayerLevel& l) { l.t.input().SetKey(Key::Down, held); }; };
    // The finger begins on the jump button and then leaves it, the path by which a held button
    // turns into a drag. Each move gets its own frame because the look depends on the distance
    // covered within one frame.
    auto slideOff = [=](PlayerLevel& l, float dy) {
        Feed& in = l.t.input();
        in.Touch(3, TouchPhase::Began, jumpButton.x, jumpButton.y);
        l.t.Frames(1);
        in.Touch(3, TouchPhase::Moved, x, y + 2); // 2 px: not yet a look
        l.t.Frames(1);
        // The finger is now 5 px from its starting height, but the expected look is -3 / 50 =
        // -0.06: the earlier 2 px are not added.
        if (dy > 0) in.Touch(3, TouchPhase::Moved, x, y + 2 + dy);
    };
    auto lift = [=](PlayerLevel& l) { l.t.input().Touch(3, TouchPhase::Ended, x, y + 5); };
    const Case cases[] = {
        {"stick down", stick(1), stick(0), -6.5f, -4.5f, true},
        {"stick up", stick(-1), stick(0), 2.0f, 2.0f, true},
        {"Down Arrow", down(true), down(false), -1000.0f, -4.5f, true},
        {"drag of 2 px off the jump button", [=](PlayerLevel& l) { slideOff(l, 0); }, lift, std::nullopt, 0,
         true},
        {"then 3 px in one frame", [=](PlayerLevel& l) { slideOff(l, 3); }, lift, -3.0f / 50, -3.0f / 50,
         true},
        {"stick while input is disabled",
         [=](PlayerLevel& l) {
             l.input->DisableInput();
             stick(1)(l);
         },
         stick(0), std::nullopt, 0, true},
        {"finger lifted while input is disabled", [=](PlayerLevel& l) { slideOff(l, 3); },
         [=](PlayerLevel& l) {
             // Disabled before the finger lifts, so the lift does not end the look: the camera
             // stays shifted, unlike in the other rows.
             l.input->DisableInput();
             lift(l);
         },
         -3.0f / 50, -3.0f / 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerLevel l(kMainCamera);
        game::FollowTarget* follow = Follower(l);
        l.t.Frames(1);
        c.start(l);
        l.t.Frames(2);
        EXPECT_EQ(follow->lookDown, c.target.has_value());
        // With no look asked for, the target must be 0 and not a value left from an earlier one.
        EXPECT_FLOAT_EQ(follow->lookDownTarget, c.target.value_or(0));
        EXPECT_NEAR(follow->offset.y - follow->origOffset.y, c.view, 1e-4f);
        c.release(l);
        // Half a second gives the camera time to move back, so it is compared at rest and not on
        // the way.
        l.t.Seconds(0.5f);
        EXPECT_EQ(follow->lookDown, !c.backAtRest);
        EXPECT_NEAR(follow->offset.y - follow->origOffset.y, c.backAtRest ? 0 : c.view, 1e-4f);
    }
}

TEST(PlayerInput, ScrambledControlsBlurTheCameraUntilNormalizedOrTheAntidote) {
    for (bool antidote : {false, true}) {
        SCOPED_TRACE(antidote ? "Antidote" : "NormalizeControls");
        PlayerLevel l(kMainCamera);
        auto* blur = l.t.world().Find("Main Camera")->GetComponent<engine::BlurEffect>();
        l.input->ScrambleControls();
        EXPECT_TRUE(blur->enabled());
        EXPECT_TRUE(l.input->IsControlsChanged());
        // Switched off by hand to tell the calls apart: if the second ScrambleControls touched the
        // camera, the blur would be on again.
        blur->SetEnabled(false);
        l.input->ScrambleControls(); // already scrambled: the camera is left alone
        EXPECT_FALSE(blur->enabled());
        // Restored so that the blur going off below is the work of Antidote or NormalizeControls.
        blur->SetEnabled(true);
        if (antidote)
            l.input->Antidote();
        else
            l.input->NormalizeControls();
        EXPECT_FALSE(blur->enabled());
        EXPECT_FALSE(l.input->IsControlsChanged());
    }
}

// The flag and the jump request part ways here: while input is disabled jumpPressedLastFrame is
// still set for others to read, but no request is kept for the physics step.
TEST(PlayerInput, AJumpPressWhileDisabledIsUsedUpButStillSeenByStoryPanels) {
    PlayerLevel l;
    l.Settle();
    auto& probe = l.pc->gameObject().AddComponent<JumpPressProbe>();
    l.input->DisableInput();
    l.t.input().SetKey(Key::Space, true);
    l.t.Frames(1);
    EXPECT_TRUE(probe.seen);
    // Released before input is enabled again, so the steps below see no key held and a jump could
    // come only from the old press.
    l.t.input().SetKey(Key::Space, false);
    l.input->EnableInput();
    l.t.FixedSteps(3); // the press is not kept for later
    EXPECT_EQ(l.pc->cliffHangerState, game::CliffHanger::Grounded);
}

// Touch 0 stands for the mouse and must neither bring up the buttons nor press them. Touch 1 is a
// real finger, and its first contact shows them.
TEST(PlayerInput, OnADesktopTheTouchButtonsComeWithTheFirstFingerWhileKeysWorkBefore) {
    const engine::Vec2 left = Centre(Buttons()[0]);
    // Set after Buttons, which turns the flag on, and before the level is built.
    game::GameUI::touchDevice = false;
    PlayerLevel l;
    l.Settle();
    l.t.input().Touch(0, engine::TouchPhase::Began, left.x, left.y); // the mouse is no finger
    // If the mouse over the left button counted, it would cancel this key and lastMove would be 0
    // instead of 1.
    l.t.input().SetKey(Key::Right, true);
    l.t.FixedSteps(2);
    EXPECT_FLOAT_EQ(l.pc->lastMove, 1) << "the arrow works; the buttons are not on screen";
    EXPECT_FALSE(game::GameUI::inst()->touchButtonsShown());
    l.t.input().Touch(0, engine::TouchPhase::Ended, left.x, left.y);
    // Without this release the right key would cancel the left button and hide the -1 expected at
    // the end.
    l.t.input().SetKey(Key::Right, false);
    l.t.input().Touch(1, engine::TouchPhase::Began, left.x, left.y);
    l.t.FixedSteps(3); // the buttons show, and the next frame's retry finds them
    EXPECT_TRUE(game::GameUI::inst()->touchButtonsShown());
    EXPECT_FLOAT_EQ(l.pc->lastMove, -1);
}
