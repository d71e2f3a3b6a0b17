#pragma once
// Level01 loaded as the headless runner loads it, in a fresh data directory of its own, with the
// character running right: the common start of the benchmarks that measure a level's frame. A
// benchmark adds its own objects (AddScene, or instantiated templates), then steps the warm-up
// frames (sprites, sounds, sequence and tween pools) before measuring with MeasureFrames.
#include "AllocationCounter.h"
#include "TempDataDirectory.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/platform/Analytics.h"
#include "game/Game.h"
#include "game/save/Data.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

constexpr float kLevelFrame = 1.0f / 60;

struct RunningLevel {
    TempDataDirectory dataDirectory; // before the world: it goes after it
    engine::World world;
    engine::ScriptedInputFeed feed{world.GetService<engine::InputSystem>()};
    std::string error; // the first refused scene added, or empty

    RunningLevel() {
        engine::Analytics::SetFileOutput(false);
        engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
        world.GetService<engine::AudioSystem>();
        game::Boot(world);
        engine::SceneManager::LoadScene("Level01");
        world.SwitchScenesNow();
        feed.SetKey(engine::Key::Right, true);
    }
    ~RunningLevel() { game::Data::Close(); } // before the data directory goes

    // Builds the objects of an inline scene file into the level.
    void AddScene(std::string_view name, const std::string& json) {
        engine::SceneBuilder builder(world, engine::FileKind::Scene, std::string(name));
        if (!builder.Run(json) && error.empty()) error = builder.error();
        for (engine::Object* root : builder.TakeRoots()) world.Commit(*root);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kLevelFrame);
    }
};

// Runs `runFrames(n)` for n frames a benchmark iteration and reports ns_per_frame and
// allocs_per_frame; returns the nanoseconds per frame.
template <class RunFrames>
double MeasureFrames(benchmark::State& state, int framesPerRun, RunFrames&& runFrames) {
    uint64_t allocations = 0, frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        AllocationScope scope;
        auto start = std::chrono::steady_clock::now();
        runFrames(framesPerRun);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Count();
        frames += uint64_t(framesPerRun);
    }
    double nsPerFrame = frames ? seconds * 1e9 / double(frames) : 0;
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
    return nsPerFrame;
}

} // namespace bench
