#pragma once
// Named axes and buttons and what drives them: keys, game controller buttons, sticks and the
// D-pad. Read from assets/input.json (format in docs/input.md); players rebind in that file.
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An axis reads the strongest of its sources: keys and controller buttons give -1, 0 or 1
// (both directions at once cancel out), sticks their raw value in [-1, 1].
struct AxisBinding {
    std::string name;
    std::vector<Key> negativeKeys, positiveKeys;
    std::vector<GamepadButton> negativeGamepadButtons, positiveGamepadButtons;
    std::vector<GamepadAxis> gamepadAxes;
    bool invert = false; // flips the sticks (SDL's y is positive downwards)
    float deadZone = 0;  // stick values nearer zero than this read 0
    bool operator==(const AxisBinding&) const = default;
};

// A button is held while any of its keys or controller buttons is held.
struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<GamepadButton> gamepadButtons;
    bool operator==(const ButtonBinding&) const = default;
};

struct InputBindings {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    // Index into axes/buttons, or -1.
    int FindAxis(std::string_view name) const;
    int FindButton(std::string_view name) const;

    // The built-in bindings; the same as the shipped assets/input.json.
    static InputBindings Defaults();
    bool operator==(const InputBindings&) const = default;
};

// Reads a bindings file. On failure returns false, leaves out untouched, and says what and where:
//   input.json: axis "Horizontal" field "positiveKeys": unknown key "Rigth"
bool ParseInputBindings(std::string_view text, std::string_view fileName, InputBindings& out,
                        std::string& error);

} // namespace engine
