// A steady frame of the first level, headless, as a player runs through it: the character's
// physics and input, the camera follower, three parallax layers and a tile map's worth of sprites
// and colliders. Reports nanoseconds and heap allocations per frame and the share of a 60 Hz frame
// (16.7 ms) it costs; the level is meant to stay well under 1 %.
//
// Arguments: ui (1: the UI's event system runs, as it does once the first click or canvas starts
// it) and tiles (a tile map of that many more tiles below the level, for a large level).
#include "RunningLevel.h"

#include "engine/ui/EventSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerRun = 600;

// A solid block of dirt tiles, 100 columns wide, far below the level's ground and below its
// out-of-level zone (y from -50 to -1000), which would put its colliders away.
std::string TerrainScene(int tiles) {
    constexpr int kColumns = 100;
    std::string rows;
    for (int left = tiles; left > 0; left -= kColumns)
        rows += std::string(rows.empty() ? "\"" : ", \"") +
                std::string(size_t(std::min(left, kColumns)), '#') + "\"";
    return R"({"objects": [{"name": "BenchTerrain", "position": [0, -1100], "components": [{"type": "Tilemap",
        "fields": {"palette": [{"tile": "#", "sprite": "level/dirt", "solid": true}], "rows": [)" +
           rows + "]}}]}]}";
}

void BM_LevelFrame(benchmark::State& state) {
    bench::RunningLevel level;
    if (int tiles = int(state.range(1)); tiles > 0) level.AddScene("BenchTerrain", TerrainScene(tiles));
    if (state.range(0) != 0) level.world.GetService<engine::EventSystem>();
    level.Frames(120);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    double nsPerFrame = bench::MeasureFrames(state, kFramesPerRun, [&](int n) { level.Frames(n); });
    state.counters["objects"] = double(level.world.objectCount());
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
