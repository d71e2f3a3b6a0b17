// Pick-ups at rest cost a level nothing: a steady frame of Level01 with 500 carrots and 200 coins
// added out of the character's way, side by side with the same level without them. Reports
// nanoseconds and heap allocations per frame; the ratio is meant to stay within 1.1.
#include "RunningLevel.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFramesPerRun = 600;

// `count` copies of a template spread along the level high above the character's path, on rows
// of their own from height y.
void Spread(const char* templateName, int count, float y) {
    const engine::Object* prototype = engine::Resources::Load(templateName);
    for (int i = 0; prototype && i < count; ++i)
        engine::Instantiate(*prototype, {-5 + float(i % 250) * 0.5f, y + float(i / 250), 0}, 0);
}

void Measure(benchmark::State& state, int carrots, int coins) {
    bench::RunningLevel level;
    Spread("Carrot", carrots, 9);
    Spread("Coin", coins, 11);
    level.Frames(120);
    bench::MeasureFrames(state, kFramesPerRun, [&](int n) { level.Frames(n); });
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
