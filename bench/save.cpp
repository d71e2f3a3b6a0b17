// The save store: star reads answered by the level cache (time and allocations per read), and
// the cost of opening the store and the cache of 35 levels on the main menu's first frame, with
// and without the key derivation that opening the store includes.
#include "AllocationCounter.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "game/save/Data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using game::Data;

constexpr int LEVELS = 35;
constexpr int READS = 10000;

// A build of 35 levels and an empty data directory in a temporary folder, with a world.
struct SaveBench {
    fs::path folder = fs::temp_directory_path() / ("brimble-save-bench-" + std::to_string(getpid()));
    std::string savedRoot = engine::Assets::Root();
    engine::World world;

    SaveBench() {
        engine::Log::SetEcho(false);
        fs::remove_all(folder);
        fs::create_directories(folder / "assets");
        fs::copy_file(fs::path(savedRoot) / "settings.json", folder / "assets" / "settings.json");
        std::string scenes = "\"MainMenu\"";
        for (int n = 1; n <= LEVELS; ++n) scenes += ", \"Level" + std::to_string(n) + "\"";
        std::ofstream(folder / "assets" / "build.json") << "{\"scenes\": [" << scenes << ", \"Credits\"]}";
        engine::Assets::SetRoot((folder / "assets").string());
        engine::DataDirectory::SetOverride((folder / "data").string());
        Data::Reopen();
        for (int n = 1; n <= LEVELS; n += 2) Data::SetLevelStarBatch(n, true, n % 3 == 0, false);
        Data::Reopen();
    }
    ~SaveBench() {
        Data::Close();
        engine::Assets::SetRoot(savedRoot);
        engine::DataDirectory::SetOverride("");
        fs::remove_all(folder);
    }
};

void BM_GetLevelStar10000FromTheCache(benchmark::State& state) {
    SaveBench bench;
    Data::SetupCache(); // the one read of the store
    bench::AllocationScope allocations;
    int64_t reads = 0;
    for (auto _ : state) {
        int stars = 0;
        for (int i = 0; i < READS; ++i)
            stars += Data::GetLevelStar(1 + i % LEVELS, Data::LEVEL_FIRST_STAR + i % 3);
        benchmark::DoNotOptimize(stars);
        reads += READS;
    }
    // any store lookup would build its key and allocate: zero shows every read came from the cache
    state.counters["allocs_per_read"] = double(allocations.Count()) / double(reads);
    state.SetItemsProcessed(reads);
}
BENCHMARK(BM_GetLevelStar10000FromTheCache)->Unit(benchmark::kMicrosecond);

// Arg 1: the first open of the run (the store file, the key derivation, 36 records);
// arg 0: the cache alone, as after FlushCache. A frame at 60 per second is 16.7 ms.
void BM_FirstOpenOfTheCacheFor35Levels(benchmark::State& state) {
    SaveBench bench;
    bool withStore = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (withStore)
            Data::Close();
        else
            Data::FlushCache();
        state.ResumeTiming();
        Data::SetupCache();
    }
}
BENCHMARK(BM_FirstOpenOfTheCacheFor35Levels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
