// Pick-ups at rest cost a level nothing: a steady frame of Level01 with 500 carrots and 200 coins
// added out of the character's way, side by side with the same level without them. Reports
// nanoseconds and heap allocations per frame; the ratio is meant to stay within 1.1.
#include "AllocationCounter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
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

// Level01 with the character running right, and `carrots` and `coins` spread along the level
// high above its path, on rows of their own.
// One data directory for the whole run (the store stays open on it), removed at exit.
const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimble-bench-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data()) ? pattern : "";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataDir(), ignored);
        });
        return made;
    }();
    return dir;
}

struct Level {
    engine::World world;
    engine::ScriptedInputFeed feed{world.GetService<engine::InputSystem>()};

    Level(int carrots, int coins) {
        engine::DataDirectory::SetOverride(DataDir().string());
        engine::Analytics::SetFileOutput(false);
        engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
        world.GetService<engine::AudioSystem>();
        game::Boot(world);
        engine::SceneManager::LoadScene("Level01");
        world.SwitchScenesNow();
        Spread("Carrot", carrots, 9);
        Spread("Coin", coins, 11);
        feed.SetKey(engine::Key::Right, true);
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
    }
    void Spread(const char* templateName, int count, float y) {
        const engine::Object* prototype = engine::Resources::Load(templateName);
        for (int i = 0; prototype && i < count; ++i)
            engine::Instantiate(*prototype, {-5 + float(i % 250) * 0.5f, y + float(i / 250), 0}, 0);
    }
};

void Measure(benchmark::State& state, int carrots, int coins) {
    Level level(carrots, coins);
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
    state.counters["ns_per_frame"] = seconds * 1e9 / double(frames);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
}

void BM_Level01Bare(benchmark::State& state) {
    Measure(state, 0, 0);
}
void BM_Level01With500CarrotsAnd200Coins(benchmark::State& state) {
    Measure(state, 500, 200);
}
BENCHMARK(BM_Level01Bare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level01With500CarrotsAnd200Coins)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level01Bare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level01With500CarrotsAnd200Coins)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
