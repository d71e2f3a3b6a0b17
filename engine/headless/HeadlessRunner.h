#pragma once
// The headless runner: steps a World frame by frame, applies the input script at the start of
// each frame, and writes one JSON trace line per frame after LateUpdate (docs/headless.md).
#include "engine/headless/InputScript.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

// How commands reach the engine's modules; the app wires these to input, UI and scenes.
struct RunnerBindings {
    std::function<void(const std::string& key, bool down)> key;
    std::function<void(const std::string& button, bool down)> button;
    std::function<void(const std::string& axis, float value)> axis;
    std::function<void(int id, const std::string& phase, float x, float y)> touch;
    std::function<void(float x, float y)> click;
    // a scene by name or build index; false and an error when there is none
    std::function<bool(const std::string& nameOrIndex, std::string& error)> load;
    // adds "analytics", "sounds" and the like to a frame's trace object
    std::function<void(Value& frame)> frameFields;
};

struct RunnerOptions {
    int frames = -1;                  // stop after this many frames; -1: until the script quits
    int maxFrames = 36000;            // a run without a frame count ends here at the latest
    std::vector<std::string> watches; // "OBJ:Component.field"
    std::FILE* trace = nullptr;       // null: no trace
    float frameLength = 1.0f / 60.0f;
};

class HeadlessRunner {
public:
    HeadlessRunner(World& world, std::vector<ScriptCommand> script, RunnerOptions options,
                   RunnerBindings bindings);
    ~HeadlessRunner();

    // Runs to the end; 0 on a normal end, 2 on a command that could not be carried out.
    int Run();
    const std::string& error() const { return error_; }
    int framesRun() const { return framesRun_; }

    // Splits "OBJ:Component.field"; false when malformed.
    static bool ParseWatch(const std::string& pattern, std::string& object, std::string& component,
                           std::string& field);

private:
    bool Apply(const ScriptCommand& c);
    void WriteTrace();

    World& world_;
    std::vector<ScriptCommand> script_;
    RunnerOptions options_;
    RunnerBindings bindings_;
    std::vector<std::string> frameLog_;
    std::vector<std::pair<std::string, bool>> releaseNext_; // presses to release: (name, isKey)
    std::string error_;
    int frame_ = 0;
    int framesRun_ = 0;
    bool quit_ = false;
    int logSink_ = 0;
    int traceHook_ = 0;
};

} // namespace engine
