#pragma once
// The headless runner's input script: one command per line, "FRAME COMMAND ARGS…", frames
// ascending, '#' starts a comment. The contract is in docs/headless.md.
#include "engine/core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind { Key, Button, Axis, Touch, Click, Set, Call, Load, Clock, Quit };
    enum class Action { Down, Up, Press };

    int line = 0;  // 1-based line in the script
    int frame = 0; // acts at the start of this frame
    Kind kind = Kind::Quit;
    Action action = Action::Down;
    std::string name;    // key or button or axis name; touch phase; object path for set/call; scene for load
    std::string member;  // "Component.field" or "Component.Method"
    float value = 0;     // axis value
    int id = 0;          // touch finger id
    float x = 0, y = 0;  // touch and click position, screen pixels from the bottom-left
    int64_t seconds = 0; // clock: how far the universal-time clock moves on (back when negative)
    std::vector<Value> args; // set: one value; call: zero or more
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error; // "script line 3: …" when the script is refused
    bool ok() const { return error.empty(); }
};

// Checks names that depend on the game's bindings (keys); returns an empty string when fine.
using KeyNameCheck = bool (*)(std::string_view name);

ScriptParseResult ParseInputScript(std::string_view text, KeyNameCheck isKey = nullptr);

} // namespace engine
