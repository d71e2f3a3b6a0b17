// A full level load through the scene manager and its loading screen: from LoadLevel to the
// screen back at rest in the new level, alternating two placeholder levels with the player.
// Reports the time per load, the frames it spreads over and the longest single frame (the
// stall a player would feel), next to a steady frame of the same level.
#include "TempDataDirectory.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "game/Game.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/LoadingCanvas.h"
#include "game/save/Data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FlowWorld {
    bench::TempDataDirectory dataDirectory;
    engine::World world;
    game::BrimbleSceneManager* manager = nullptr;

    FlowWorld() {
        engine::Analytics::SetFileOutput(false);
        engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
        game::Boot(world);
        manager = game::BrimbleSceneManager::inst();
    }
    ~FlowWorld() { game::Data::Close(); } // before the data directory goes
    bool Loading() { return manager->loadingCanvas->loading(); }
};

void BM_LevelLoadWithLoadingScreen(benchmark::State& state) {
    FlowWorld f;
    int level = 2;
    double longestFrame = 0;
    int frames = 0, loads = 0;
    for (auto _ : state) {
        f.manager->LoadLevel(level);
        do {
            auto start = std::chrono::steady_clock::now();
            f.world.Step(kFrame);
            longestFrame = std::max(
                longestFrame,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        } while (f.Loading());
        ++loads;
        level = level == 2 ? 3 : 2;
    }
    if (f.world.sceneName.rfind("Level0", 0) != 0) state.SkipWithError("the level did not load");
    state.counters["frames_per_load"] = double(frames) / std::max(1, loads);
    state.counters["longest_frame_ms"] = longestFrame;
}
BENCHMARK(BM_LevelLoadWithLoadingScreen)->Unit(benchmark::kMillisecond);

void BM_SteadyFrameInALevel(benchmark::State& state) {
    FlowWorld f;
    f.manager->LoadLevel(2);
    while (f.Loading()) f.world.Step(kFrame);
    for (int i = 0; i < 30; ++i) f.world.Step(kFrame);
    for (auto _ : state) f.world.Step(kFrame);
}
BENCHMARK(BM_SteadyFrameInALevel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
