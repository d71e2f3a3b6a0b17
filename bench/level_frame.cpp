// A steady frame of the first level, headless, as a player runs through it: the character's
// physics and input, the camera follower, three parallax layers and a tile map's worth of sprites
// and colliders. Reports nanoseconds and heap allocations per frame and the share of a 60 Hz frame
// (16.7 ms) it costs; the level is meant to stay well under 1 %.
#include "AllocationCounter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerRun = 600;

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimble-bench-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Level01 loaded as the headless runner loads it, with the character running right; the first
// frames (sprites, sounds, sequence and tween pools warming up) are stepped before measuring.
struct Level {
    engine::World world;
    engine::ScriptedInputFeed feed{world.GetService<engine::InputSystem>()};
    Level() {
        engine::DataDirectory::SetOverride(TempDir());
        engine::Analytics::SetFileOutput(false);
        engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
        world.GetService<engine::AudioSystem>();
        game::Boot(world);
        engine::SceneManager::LoadScene("Level01");
        world.SwitchScenesNow();
        feed.SetKey(engine::Key::Right, true);
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
    }
};

void BM_Level01Frame(benchmark::State& state) {
    Level level;
    uint64_t allocations = 0, frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerRun; ++i) level.world.Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Count();
        frames += kFramesPerRun;
    }
    double nsPerFrame = seconds * 1e9 / double(frames);
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["share_of_60Hz_frame_%"] = nsPerFrame / (1e9 / 60) * 100;
}
BENCHMARK(BM_Level01Frame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
