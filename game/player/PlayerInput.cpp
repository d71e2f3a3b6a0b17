/*
 * Turns raw input into calls on the character, the camera follower, the inventory and usable
 * objects. Update gathers presses from touch, keyboard and gamepad into jumpPressed, and
 * DecideJump turns that into either an object's use or the pending jump flag, which FixedUpdate
 * hands to Move and clears. Held directions skip this path: FixedUpdate samples them afresh at
 * each step. Awake must run first, because the other methods use input_ and targets_ unchecked,
 * while a missing character or camera follower is tolerated. Fields named LastPressed or
 * lastDownPressed hold the previous frame's state, so that a held control acts once.
 */
#include "game/player/PlayerInput.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlurEffect.h"
#include "game/core/GlobalSettings.h"
#include "game/player/InputTargets.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/UseWithJump.h"

#include <cmath>

// The camera follower is being built alongside; until it is in, the look calls go nowhere.
#include "game/player/FollowTarget.h"

namespace game {

using engine::Key;

namespace {
// Vertical drag in pixels that moves the view by one unit.
constexpr float kSwipePixelsPerUnit = 50;
// Right-stick deflection to look amount, down and up.
constexpr float kStickDown = 6.5f, kStickUp = 2.0f;
// Far enough down that the camera gives its furthest view.
constexpr float kLookAllTheWayDown = 1000;
} // namespace

// The touch rectangles, touchId, the overlap buffer and the two cached pointers are left out of
// the description; they are filled again at run time.
void PlayerInput::Describe(engine::Fields<PlayerInput>& f) {
    f.Public("jumpPressedLastFrame", &PlayerInput::jumpPressedLastFrame)
        .Private("character", &PlayerInput::character)
        .Private("jump", &PlayerInput::jump)
        .Private("layerMask", &PlayerInput::layerMask)
        .Private("camScript", &PlayerInput::camScript)
        .Private("downPressed", &PlayerInput::downPressed)
        .Private("lastDownPressed", &PlayerInput::lastDownPressed)
        .Private("swipeDownMin", &PlayerInput::swipeDownMin)
        .Private("swipeDownStart", &PlayerInput::swipeDownStart)
        .Private("startedLooking", &PlayerInput::startedLooking)
        .Private("dpadXLastPressed", &PlayerInput::dpadXLastPressed)
        .Private("fire1LastPressed", &PlayerInput::fire1LastPressed)
        .Private("fire3LastPressed", &PlayerInput::fire3LastPressed)
        .Private("left", &PlayerInput::left)
        .Private("right", &PlayerInput::right)
        .Private("jumpPressed", &PlayerInput::jumpPressed)
        .Private("forcedMove", &PlayerInput::forcedMove)
        .Private("lastH", &PlayerInput::lastH)
        .Private("inputDisabled", &PlayerInput::inputDisabled)
        .Private("minControllerCutoff", &PlayerInput::minControllerCutoff)
        .Private("controlsChanged", &PlayerInput::controlsChanged)
        .Method("DisableInput", &PlayerInput::DisableInput)
        .Method("EnableInput", &PlayerInput::EnableInput)
        .Method("ScrambleControls", &PlayerInput::ScrambleControls)
        .Method("NormalizeControls", &PlayerInput::NormalizeControls)
        .Method("Antidote", &PlayerInput::Antidote)
        .Method("EndSequence", &PlayerInput::EndSequence);
}

void PlayerInput::Awake() {
    character.Reset(GetComponent<PlayerCharacter>());
    // Replaces whatever value the described field held before.
    layerMask = kUsableObjectMask;
    input_ = &world().GetService<engine::InputSystem>();
    targets_ = &InputTargets::Of(world());
}

void PlayerInput::Start() {
    SetupInputKeys();
    targets_->hud().SetDebugText(world().sceneName);
    engine::Object* cam = world().FindWithTag("MainCamera");
    // Looked up only here. With no tagged camera, or no FollowTarget on it, the reference stays
    // empty and each look call is skipped.
    camScript.Reset(cam ? cam->GetComponent<FollowTarget>() : nullptr);
}

bool PlayerInput::SetupInputKeys() {
    // The three rectangles are set together, so testing one answers for all. Once fetched they are
    // kept, and a later change of the HUD's layout is not picked up.
    if (rectLeft) return true;
    std::array<engine::Rect, 3> keys;
    if (!targets_->hud().GetKeysForInput(keys)) return false;
    rectLeft = keys[0];
    rectRight = keys[1];
    rectJump = keys[2];
    return true;
}

// ---- each frame ---------------------------------------------------------------------------

void PlayerInput::Update() {
    // Touches wait for the rectangles because ReadTouches and OnButton dereference them without a
    // check.
    if (SetupInputKeys()) ReadTouches();
    if (input_->GetKeyDown(Key::Space)) jumpPressed = true;
    bool fire1 = input_->GetButton("Fire1");
    if (fire1 && !fire1LastPressed) jumpPressed = true;
    fire1LastPressed = fire1;
    ReadItemButtons();
    ReadRightStick();
    // Has to come before DecideJump, which clears jumpPressed. A press waiting behind a pending
    // jump raises the flag again each frame until it is taken.
    if (jumpPressed) jumpPressedLastFrame = true;
    DecideJump();
    ReadDownArrow();
    ReadDebugKeys();
}

void PlayerInput::LateUpdate() {
    jumpPressedLastFrame = false;
}

bool PlayerInput::OnButton(engine::Vec2 p) const {
    return rectLeft->Contains(p) || rectRight->Contains(p) || rectJump->Contains(p);
}

void PlayerInput::ReadTouches() {
    for (int i = 0, n = input_->touchCount(); i < n; ++i) {
        engine::Touch t = input_->GetTouch(i);
        switch (t.phase) {
        case engine::TouchPhase::Began:
            // counted while input is disabled too: story panels read the press
            if (rectJump->Contains(t.position)) jumpPressed = true;
            break;
        case engine::TouchPhase::Moved:
            if (!inputDisabled && !OnButton(t.position))
                ReadLookTouch(t.position, t.deltaPosition, t.fingerId);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // Only the finger that began the look ends it; lifting another one leaves the camera
            // where it is.
            if (!inputDisabled && touchId == t.fingerId) {
                touchId.reset();
                if (camScript) camScript->StopLookingDown();
            }
            break;
        case engine::TouchPhase::Stationary:
            break;
        }
    }
}

// A look starts once a finger moves more than swipeDownMin (2) pixels vertically in one event.
// With position.y 300 and delta.y 10, the start is 290 and the first look amount is (300 - 290) /
// 50 = 0.2; at y 340 it is 1. Dragging below the start gives a negative amount.
void PlayerInput::ReadLookTouch(engine::Vec2 position, engine::Vec2 delta, int fingerId) {
    if (std::fabs(delta.y) > swipeDownMin) {
        if (!touchId) {
            swipeDownStart = position.y - delta.y;
            touchId = fingerId;
        }
        // any finger dragging fast enough drives the look, not only the registered one
        LookWithTouch(position);
    } else if (touchId == fingerId) {
        // The registered finger keeps steering even when it moves slowly; slow movement of other
        // fingers is ignored.
        LookWithTouch(position);
    }
}

void PlayerInput::LookWithTouch(engine::Vec2 position) {
    // dragging up moves the view down
    if (camScript) camScript->LookDown((position.y - swipeDownStart) / kSwipePixelsPerUnit);
}

void PlayerInput::ReadItemButtons() {
    // Fire3 is a held state and the Shift keys are single-frame edges, so the combined value still
    // needs the comparison with the last frame. While input is disabled it counts as released.
    bool item = !inputDisabled && (input_->GetButton("Fire3") || input_->GetKeyDown(Key::LeftShift) ||
                                   input_->GetKeyDown(Key::RightShift));
    if (item && !fire3LastPressed) targets_->inventory().UseItem();
    fire3LastPressed = item;

    float dpad = input_->GetAxis("Xbox360ControllerDPadX");
    if (dpad != 0 && !inputDisabled) {
        // One selection per push: the pad has to return to zero, or input be disabled, before it
        // can select again.
        if (!dpadXLastPressed) {
            if (dpad == 1)
                targets_->inventory().SelectNextItem();
            else
                targets_->inventory().SelectPrevItem();
        }
        dpadXLastPressed = true;
    } else {
        dpadXLastPressed = false;
    }
}

// Full deflection gives 6.5 one way and -2 the other; a reading of 0.5 gives 3.25. startedLooking
// makes the release call happen once, since repeating it on idle frames could end a look driven by
// touch or the Down key. Disabling input in mid-look also lands in the release branch.
void PlayerInput::ReadRightStick() {
    float a = input_->GetAxis("Xbox360ControllerRightY");
    if (a != 0 && !inputDisabled) {
        if (camScript) camScript->LookDown(a * (a > 0 ? kStickDown : kStickUp));
        startedLooking = true;
    } else if (startedLooking) {
        if (camScript) camScript->StopLookingDown();
        startedLooking = false;
    }
}

void PlayerInput::DecideJump() {
    // while a request is pending a further press waits in jumpPressed for the next step
    if (jump || !(input_->GetKeyDown(Key::Up) || jumpPressed)) return;
    // Stays 0 without a character or ground-check box, so the press then counts as an ordinary
    // jump.
    int hits = 0;
    PlayerCharacter* c = character.get();
    if (engine::BoxCollider* box = c ? c->groundCheckCollider.get() : nullptr) {
        engine::Bounds b = box->bounds();
        hits = world().GetService<engine::PhysicsWorld>().OverlapArea(b.min, b.max, layerMask,
                                                                      groundCheckCollisions);
    }
    if (!inputDisabled) {
        // A single hit on the usable layer is enough to suppress the jump, even if that object
        // turns out to have no UseWithJump.
        if (hits == 0) jump = true;
        for (int i = 0; i < hits; ++i) {
            engine::Object& o = groundCheckCollisions[size_t(i)]->gameObject();
            if (auto* usable = o.GetComponent<UseWithJump>())
                usable->UseObject(gameObject());
            else
                engine::Log::Info("PlayerInput: \"" + o.path() +
                                  "\" is on the usable-object layer but has no UseWithJump");
        }
    }
    // Cleared even while input is disabled, so an old press does not fire when input comes back.
    jumpPressed = false;
    // Needed for the Up key, which gets here without passing through jumpPressed.
    jumpPressedLastFrame = true;
}

void PlayerInput::ReadDownArrow() {
    downPressed = false;
    if (input_->GetKey(Key::Down) && !inputDisabled) {
        if (camScript) camScript->LookDown(kLookAllTheWayDown);
        downPressed = true;
    }
    // Stops the look only on the frame the key is let go or input is disabled, not on each idle
    // frame.
    if (lastDownPressed && !downPressed && camScript) camScript->StopLookingDown();
    lastDownPressed = downPressed;
}

// Developer keys, live only with the debug tools on (--debug): F9 toggles fat, F10 starts a
// five-second slow-down. F1 to F3 are the HUD counters' keys for soups, muffins and apples, so
// these stay clear of them.
void PlayerInput::ReadDebugKeys() {
    if (!GlobalSettings::debugTools) return;
    if (input_->GetKeyDown(Key::F9) && character) character->debugFat = !character->debugFat;
    if (input_->GetKeyDown(Key::F10))
        if (GlobalSettings* g = GlobalSettings::inst()) g->SlowDown(5);
}

// ---- each physics step --------------------------------------------------------------------

void PlayerInput::FixedUpdate() {
    PlayerCharacter* c = character.get();
    if (!c) return;
    if (inputDisabled) {
        c->Move(0, true, false);
        // Drops a jump accepted just before input was disabled, which would otherwise fire on
        // re-enabling.
        jump = false;
        return;
    }
    if (forcedMove) {
        c->Move(1, false, false); // a pending jump stays pending
        return;
    }
    ReadDirection();
    float unit = controlsChanged ? -1.0f : 1.0f;
    // Left alone gives -1 and right alone 1; with unit at -1 these swap. Both together cancel to
    // 0.
    float move = (left ? -unit : 0.0f) + (right ? unit : 0.0f);
    bool stop = false;
    if (move != lastH) {
        lastH = move;
        // Stop is true only for the step in which movement falls to zero: moves of 1, 1, 0, 0 give
        // false, false, true, false.
        stop = move == 0;
    }
    c->Move(move, stop, jump);
    // Cleared after the hand-over, so one press reaches Move once and DecideJump can accept the
    // next.
    jump = false;
}

// Starts from nothing each step and adds up the sources, so any one of them is enough. Touches are
// tested at their current position, so a finger sliding from one button to the other changes
// direction without being lifted.
void PlayerInput::ReadDirection() {
    left = right = false;
    if (rectLeft) {
        for (int i = 0, n = input_->touchCount(); i < n; ++i) {
            engine::Touch t = input_->GetTouch(i);
            if (t.phase != engine::TouchPhase::Began && t.phase != engine::TouchPhase::Moved &&
                t.phase != engine::TouchPhase::Stationary)
                continue;
            if (rectLeft->Contains(t.position))
                left = true;
            else if (rectRight->Contains(t.position))
                right = true;
        }
    }
    // The axis only picks a side: 0.03 lies within the 0.05 cutoff and is ignored, while 0.3 moves
    // at the same full value as 1.
    float h = input_->GetAxis("Horizontal");
    if (h < -minControllerCutoff)
        left = true;
    else if (h > minControllerCutoff)
        right = true;
    if (input_->GetKey(Key::Left)) left = true;
    if (input_->GetKey(Key::Right)) right = true;
}

// ---- modes --------------------------------------------------------------------------------

void PlayerInput::ScrambleControls() {
    if (controlsChanged) return;
    SetBlur(true);
    controlsChanged = true;
}

void PlayerInput::NormalizeControls() {
    SetBlur(false);
    controlsChanged = false;
}

// Finds the camera at each call. Without a camera or BlurEffect nothing is blurred, but the
// callers still change the controls.
void PlayerInput::SetBlur(bool on) {
    engine::Object* cam = world().FindWithTag("MainCamera");
    if (auto* blur = cam ? cam->GetComponent<engine::BlurEffect>() : nullptr) blur->SetEnabled(on);
}

BRIMBLE_COMPONENT(PlayerInput);

} // namespace game
