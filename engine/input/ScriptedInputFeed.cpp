/*
 * Drives named buttons and axes backwards through the current bindings: it finds the binding,
 * picks its first suitable physical source and writes that to the device state. The value then
 * returns through the normal snapshot, merged with whatever other sources are active.
 */
#include "engine/input/ScriptedInputFeed.h"

namespace engine {

namespace {
constexpr int kScriptPad = 0; // scripts play as the first controller
} // namespace

void ScriptedInputFeed::SetButton(std::string_view name, bool down) {
    int i = input_.bindings().FindButton(name);
    if (i < 0) return input_.ReportUnknown("button", name);
    const ButtonBinding& b = input_.bindings().buttons[size_t(i)];
    if (!b.gamepadButtons.empty())
        input_.devices().SetGamepadButton(kScriptPad, b.gamepadButtons[0], down);
    else if (!b.keys.empty())
        input_.devices().SetKey(b.keys[0], down);
}

void ScriptedInputFeed::SetAxis(std::string_view name, float value) {
    int i = input_.bindings().FindAxis(name);
    if (i < 0) return input_.ReportUnknown("axis", name);
    const AxisBinding& a = input_.bindings().axes[size_t(i)];
    InputDevices& d = input_.devices();
    // Negating here cancels the negation in ReadAxis: on an inverted axis, 0.8 is written as -0.8
    // and reads back as 0.8.
    if (!a.gamepadAxes.empty())
        return d.SetGamepadAxis(kScriptPad, a.gamepadAxes[0], a.invert ? -value : value);
    // Both sides are written on each call, so going from 1 to -1 releases the positive source, and
    // 0.3 releases both.
    bool neg = value <= -0.5f, pos = value >= 0.5f;
    if (!a.negativeGamepadButtons.empty())
        d.SetGamepadButton(kScriptPad, a.negativeGamepadButtons[0], neg);
    else if (!a.negativeKeys.empty())
        d.SetKey(a.negativeKeys[0], neg);
    if (!a.positiveGamepadButtons.empty())
        d.SetGamepadButton(kScriptPad, a.positiveGamepadButtons[0], pos);
    else if (!a.positiveKeys.empty())
        d.SetKey(a.positiveKeys[0], pos);
}

void ScriptedInputFeed::Touch(int fingerId, TouchPhase phase, float x, float y) {
    InputDevices& d = input_.devices();
    switch (phase) {
    case TouchPhase::Began:
        d.TouchDown(fingerId, {x, y});
        break;
    case TouchPhase::Moved:
        d.TouchMove(fingerId, {x, y});
        break;
    case TouchPhase::Stationary:
        break;
    case TouchPhase::Ended:
        d.TouchUp(fingerId, {x, y});
        break;
    case TouchPhase::Canceled:
        d.TouchCancel(fingerId);
        break;
    }
}

} // namespace engine
