/*
 * Records raw device state from key, controller and touch events. Out-of-range keys, pads, buttons
 * and axes are ignored. A touch occupies a slot from TouchDown on, and lifting or cancelling only
 * marks that slot, so the end of the touch can still be seen.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>

namespace engine {

namespace {
bool ValidPad(int pad) {
    return pad >= 0 && pad < kMaxGamepads;
}
} // namespace

void InputDevices::SetKey(Key key, bool down) {
    if (key != Key::None && int(key) < kKeyCount) keys_[size_t(key)].Set(down);
}

void InputDevices::SetGamepadButton(int pad, GamepadButton button, bool down) {
    if (ValidPad(pad) && int(button) < kGamepadButtonCount)
        pads_[size_t(pad)].buttons[size_t(button)].Set(down);
}

void InputDevices::SetGamepadAxis(int pad, GamepadAxis axis, float value) {
    if (!ValidPad(pad) || int(axis) >= kGamepadAxisCount) return;
    // NaN is the one value not equal to itself, and clamp would let it through, so it becomes 0.
    pads_[size_t(pad)].axes[size_t(axis)] = value == value ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void InputDevices::ReleaseGamepad(int pad) {
    if (!ValidPad(pad)) return;
    for (RawSwitch& b : pads_[size_t(pad)].buttons) b.Set(false);
    pads_[size_t(pad)].axes.fill(0);
}

RawTouch* InputDevices::FindActive(int id) {
    // Lifted touches are skipped, so a finger id pressed again gets a new slot beside its ended
    // one.
    for (RawTouch& t : touches_)
        if (t.inUse && !t.lifted && t.id == id) return &t;
    return nullptr;
}

void InputDevices::TouchDown(int id, Vec2 position) {
    if (RawTouch* t = FindActive(id)) {
        t->position = position; // a repeated press of a finger that is down is a move
        return;
    }
    // With no free slot the new touch is dropped.
    for (RawTouch& t : touches_)
        if (!t.inUse) {
            t = RawTouch{true, false, false, false, id, position, position};
            return;
        }
}

void InputDevices::TouchMove(int id, Vec2 position) {
    if (RawTouch* t = FindActive(id))
        t->position = position;
    else
        TouchDown(id, position);
}

void InputDevices::TouchUp(int id, Vec2 position) {
    if (RawTouch* t = FindActive(id)) {
        t->position = position;
        t->lifted = true;
    }
}

void InputDevices::TouchCancel(int id) {
    if (RawTouch* t = FindActive(id)) t->lifted = t->canceled = true;
}

// Clears the pressed marks and the wheel only; touches and stick values stay as they are.
void InputDevices::ClearPresses() {
    wheel_ = 0;
    for (RawSwitch& k : keys_) k.pressed = false;
    for (RawGamepad& p : pads_)
        for (RawSwitch& b : p.buttons) b.pressed = false;
}

} // namespace engine
