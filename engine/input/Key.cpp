/*
 * Maps keys to their text names and back through one table indexed by the enum value, with None
 * and unknown names meeting at the empty entry.
 */
#include "engine/input/Key.h"

namespace engine {

namespace {

// The order must match the Key enum exactly: "A" sits at index 12 because Key::A is 12. A shifted
// entry would silently rename the keys after it.
constexpr std::string_view kNames[kKeyCount] = {
    "",        "Left",        "Right", "Up", "Down", "Space", "Escape", "Return", "LeftShift", "RightShift",
    "LeftAlt", "LeftControl", "A",     "B",  "C",    "D",     "E",      "F",      "G",         "H",
    "I",       "J",           "K",     "L",  "M",    "N",     "O",      "P",      "Q",         "R",
    "S",       "T",           "U",     "V",  "W",    "X",     "Y",      "Z",      "0",         "1",
    "2",       "3",           "4",     "5",  "6",    "7",     "8",      "9",      "F1",        "F2",
    "F3",      "F4",          "F5",    "F6", "F7",   "F8",    "F9",     "F10",    "F11",       "F12",
};

} // namespace

Key KeyFromName(std::string_view name) {
    if (name.empty()) return Key::None;
    // Starts at 1 to skip the empty name of None.
    for (int i = 1; i < kKeyCount; ++i)
        if (kNames[i] == name) return Key(i);
    return Key::None;
}

std::string_view KeyName(Key key) {
    int i = int(key);
    return i > 0 && i < kKeyCount ? kNames[i] : std::string_view();
}

bool IsKeyName(std::string_view name) {
    return KeyFromName(name) != Key::None;
}

} // namespace engine
