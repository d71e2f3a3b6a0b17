#pragma once
// PlayerInput: turns touches, keys and the gamepad into commands for the player character, and is
// the only caller of PlayerCharacter::Move.
//
// Each frame it reads key and button edges, touches that begin or end, the camera look (Down
// Arrow, the right stick, a vertical drag off the buttons) and decides on a jump; each physics step
// it reads the direction (touch buttons, "Horizontal", the arrow keys) and drives the character.
// A jump press found in a frame is handed to the next physics step through `jump`; a press at the
// character's feet on the usable-object layer works the objects there instead of jumping.
//
// Modes set from outside: disabled input (the character is told to stop each step; jump presses
// are used up without effect), scrambled controls (left and right swapped, the camera blurred)
// and the forced walk to the right of the end of a level (disabled input wins over it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
class Collider;
class InputSystem;
} // namespace engine

namespace game {

class FollowTarget;
class InputTargets;
class PlayerCharacter;

class PlayerInput : public engine::Behaviour {
public:
    static constexpr int kQuerySlots = 10;
    static constexpr uint32_t kUsableObjectMask = 2048; // layer 11

    bool jumpPressedLastFrame = false; // a jump press was taken this frame (read by story panels)

    static void Describe(engine::Fields<PlayerInput>& f);

    void DisableInput() { inputDisabled = true; }
    void EnableInput() { inputDisabled = false; }
    // Swaps left and right and blurs the main camera, unless already scrambled.
    void ScrambleControls();
    bool IsControlsChanged() const { return controlsChanged; }
    void NormalizeControls();
    void Antidote() { NormalizeControls(); }
    // Switches the end-of-level walk to the right on or off.
    void EndSequence(bool state) { forcedMove = state; }
    // Fetches the HUD's touch buttons; false while they are not there (retried every frame).
    bool SetupInputKeys();

    bool IsInputDisabled() const { return inputDisabled; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void ReadTouches();
    void ReadLookTouch(engine::Vec2 position, engine::Vec2 delta, int fingerId);
    void LookWithTouch(engine::Vec2 position);
    void ReadItemButtons();
    void ReadRightStick();
    void DecideJump();
    void ReadDownArrow();
    void ReadDebugKeys();
    void ReadDirection();
    bool OnButton(engine::Vec2 p) const;
    void SetBlur(bool on);

    engine::Ref<PlayerCharacter> character;
    bool jump = false;
    uint32_t layerMask = 0;
    std::optional<engine::Rect> rectLeft, rectRight, rectJump;
    engine::Ref<FollowTarget> camScript;
    std::array<engine::Collider*, kQuerySlots> groundCheckCollisions{};
    bool downPressed = false;
    bool lastDownPressed = false;
    float swipeDownMin = 2;
    float swipeDownStart = 0;
    std::optional<int> touchId;
    bool startedLooking = false;
    bool dpadXLastPressed = false;
    bool fire1LastPressed = false;
    bool fire3LastPressed = false;
    bool left = false;
    bool right = false;
    bool jumpPressed = false;
    bool forcedMove = false;
    float lastH = 0;
    bool inputDisabled = false;
    float minControllerCutoff = 0.05f;
    bool controlsChanged = false;

    engine::InputSystem* input_ = nullptr; // the world's input, cached when the object is created
    InputTargets* targets_ = nullptr;      // the world's inventory and HUD, cached likewise
};

} // namespace game
