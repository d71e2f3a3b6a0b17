// Per-frame cost of the engine's frame loop with one updating behaviour per object.
#include "AllocationCounter.h"

#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<Spinner>();
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocs_per_frame"] = bench::AllocationsPer(60, [&] { world.Step(1.0f / 60); });
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
