#pragma once
// Input from a script or a test, for headless runs: keys, named buttons and axes set as a
// controller would set them, and fingers. Changes show in the next snapshot, like real devices.
#include "engine/input/InputSystem.h"

namespace engine {

class ScriptedInputFeed {
public:
    explicit ScriptedInputFeed(InputSystem& input) : input_(input) {}

    void SetKey(Key key, bool down) { input_.devices().SetKey(key, down); }
    // Presses the first controller button bound to the named button (its first key when it has
    // none), so the button reads held. An unknown name logs once and does nothing.
    void SetButton(std::string_view name, bool down);
    // Moves the first stick bound to the named axis so that the axis reads value (before its dead
    // zone); an axis bound only to buttons or keys presses its negative or positive one when
    // |value| ≥ 0.5. An unknown name logs once and does nothing.
    void SetAxis(std::string_view name, float value);
    // A finger, in screen pixels from the bottom-left. Stationary changes nothing.
    void Touch(int fingerId, TouchPhase phase, float x, float y);

private:
    InputSystem& input_;
};

} // namespace engine
