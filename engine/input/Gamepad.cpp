/*
 * Maps controller buttons and axes to their names and back through two tables indexed by enum
 * value.
 */
#include "engine/input/Gamepad.h"

namespace engine {

namespace {

// The order must match GamepadButton, because the position is the value: "x" at index 2 is
// GamepadButton::X. The array size catches surplus names, not swapped ones.
constexpr std::string_view kButtonNames[kGamepadButtonCount] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
constexpr std::string_view kAxisNames[kGamepadAxisCount] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

// Exact, case-sensitive match; Count is the answer for no match.
template <class E, size_t N> E FromName(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return E::Count;
}

} // namespace

GamepadButton GamepadButtonFromName(std::string_view name) {
    return FromName<GamepadButton>(kButtonNames, name);
}
GamepadAxis GamepadAxisFromName(std::string_view name) {
    return FromName<GamepadAxis>(kAxisNames, name);
}

std::string_view GamepadButtonName(GamepadButton button) {
    // Count or a larger value gives an empty view instead of reading past the table.
    return int(button) < kGamepadButtonCount ? kButtonNames[int(button)] : std::string_view();
}
std::string_view GamepadAxisName(GamepadAxis axis) {
    return int(axis) < kGamepadAxisCount ? kAxisNames[int(axis)] : std::string_view();
}

} // namespace engine
