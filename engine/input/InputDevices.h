#pragma once
// What the input feeds write between frames: the live state of keys, controllers, fingers and
// the mouse. The InputSystem turns it into one snapshot per frame. Besides the current state it
// remembers presses since the last snapshot, so a press and release within one frame is not lost.
// Fixed-size storage: writing and reading allocate nothing.
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

#include <array>

namespace engine {

// Fingers tracked at once (the mouse is one of them); further fingers are ignored.
constexpr int kMaxTouches = 10;

struct RawSwitch {
    bool down = false;    // held now
    bool pressed = false; // went down since the last snapshot
    void Set(bool on) {
        pressed |= on && !down;
        down = on;
    }
};

struct RawGamepad {
    std::array<RawSwitch, kGamepadButtonCount> buttons{};
    std::array<float, kGamepadAxisCount> axes{};
};

struct RawTouch {
    bool inUse = false;
    bool reported = false; // its Began has been seen by a snapshot
    bool lifted = false;   // ended or cancelled, to be reported once
    bool canceled = false;
    int id = 0;
    Vec2 position;
    Vec2 reportedPosition; // position at the last snapshot
};

class InputDevices {
public:
    void SetKey(Key key, bool down);
    void SetGamepadButton(int pad, GamepadButton button, bool down);
    // Clamped to [-1, 1].
    void SetGamepadAxis(int pad, GamepadAxis axis, float value);
    // An unplugged controller: its buttons are released and its axes return to zero.
    void ReleaseGamepad(int pad);

    // Fingers by id, positions in screen pixels from the bottom-left.
    void TouchDown(int id, Vec2 position);
    void TouchMove(int id, Vec2 position); // an unknown finger starts touching
    void TouchUp(int id, Vec2 position);
    void TouchCancel(int id);
    void SetMousePosition(Vec2 position) { mousePosition_ = position; }
    // Mouse wheel steps since the last snapshot (positive: away from the user, scrolling up).
    void AddWheel(float steps) { wheel_ += steps; }
    float wheel() const { return wheel_; }

    const RawSwitch& key(Key key) const { return keys_[size_t(key)]; }
    const RawGamepad& gamepad(int pad) const { return pads_[size_t(pad)]; }
    std::array<RawTouch, kMaxTouches>& touches() { return touches_; }
    Vec2 mousePosition() const { return mousePosition_; }
    // Forgets presses; called by the snapshot after reading them.
    void ClearPresses();

private:
    RawTouch* FindActive(int id);

    std::array<RawSwitch, kKeyCount> keys_{};
    std::array<RawGamepad, kMaxGamepads> pads_{};
    std::array<RawTouch, kMaxTouches> touches_{};
    Vec2 mousePosition_;
    float wheel_ = 0;
};

} // namespace engine
