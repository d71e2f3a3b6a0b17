#pragma once
// Keyboard keys the game reads, named as in the bindings file and the headless input script:
// "Left" "Right" "Up" "Down" "Space" "Escape" "Return" "LeftShift" "RightShift" "LeftAlt"
// "LeftControl", "A"…"Z", "0"…"9", "F1"…"F12".
#include <cstdint>
#include <string_view>

namespace engine {

enum class Key : uint8_t {
    None,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Return,
    LeftShift,
    RightShift,
    LeftAlt,
    LeftControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

constexpr int kKeyCount = int(Key::Count);

// Key::None for a name that is not a key (names are case-sensitive).
Key KeyFromName(std::string_view name);
// "" for Key::None and out-of-range values.
std::string_view KeyName(Key key);
bool IsKeyName(std::string_view name);

} // namespace engine
