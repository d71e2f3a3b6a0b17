// A steady frame of the first level, headless, as a player runs through it: the character's
// physics and input, the camera follower, three parallax layers and a tile map's worth of sprites
// and colliders. Reports nanoseconds and heap allocations per frame and the share of a 60 Hz frame
// (16.7 ms) it costs; the level is meant to stay well under 1 %.
//
// Arguments: ui (1: the UI's event system runs, as it does once the first click or canvas starts
// it) and tiles (a tile map of that many more tiles below the level, for a large level).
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
#include "engine/ui/EventSystem.h"
#include "game/Game.h"
#include "game/save/Data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerRun = 600;

// A solid block of dirt tiles, 100 columns wide, far below the level's ground.
std::string TerrainScene(int tiles) {
    constexpr int kColumns = 100;
    std::string rows;
    for (int left = tiles; left > 0; left -= kColumns)
        rows += std::string(rows.empty() ? "\"" : ", \"") +
                std::string(size_t(std::min(left, kColumns)), '#') + "\"";
    return R"({"objects": [{"name": "BenchTerrain", "position": [0, -60], "components": [{"type": "Tilemap",
        "fields": {"palette": [{"tile": "#", "sprite": "level/dirt", "solid": true}], "rows": [)" +
           rows + "]}}]}]}";
}

// Level01 loaded as the headless runner loads it, with the character running right; the first
// frames (sprites, sounds, sequence and tween pools warming up) are stepped before measuring.
struct Level {
    bench::TempDataDirectory dataDirectory;
    engine::World world;
    engine::ScriptedInputFeed feed{world.GetService<engine::InputSystem>()};
    std::string error;

    Level(bool ui, int tiles) {
        engine::Analytics::SetFileOutput(false);
        engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
        world.GetService<engine::AudioSystem>();
        game::Boot(world);
        engine::SceneManager::LoadScene("Level01");
        world.SwitchScenesNow();
        if (tiles > 0) {
            engine::SceneBuilder terrain(world, engine::FileKind::Scene, "BenchTerrain");
            if (!terrain.Run(TerrainScene(tiles))) error = terrain.error();
            for (engine::Object* root : terrain.TakeRoots()) world.Commit(*root);
        }
        if (ui) world.GetService<engine::EventSystem>();
        feed.SetKey(engine::Key::Right, true);
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
    }
    ~Level() { game::Data::Close(); } // before the data directory goes
};

void BM_LevelFrame(benchmark::State& state) {
    Level level(state.range(0) != 0, int(state.range(1)));
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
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
    state.counters["objects"] = double(level.world.objectCount());
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["share_of_60Hz_frame_%"] = nsPerFrame / (1e9 / 60) * 100;
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"ui", "tiles"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 13000})
    ->Args({1, 13000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
