#pragma once
// Game controller buttons and axes, in SDL's game controller order and with its mapping names
// ("a", "dpleft", "leftx", "righty", …), which is how the bindings file names them.
// Axis values are in [-1, 1]; y axes are positive when the stick is pushed down, as SDL reports.
#include <cstdint>
#include <string_view>

namespace engine {

enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr int kGamepadButtonCount = int(GamepadButton::Count);
constexpr int kGamepadAxisCount = int(GamepadAxis::Count);
// Controllers read at once; more are ignored until one is unplugged.
constexpr int kMaxGamepads = 4;

// Count for an unknown name.
GamepadButton GamepadButtonFromName(std::string_view name);
GamepadAxis GamepadAxisFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);
std::string_view GamepadAxisName(GamepadAxis axis);

} // namespace engine
