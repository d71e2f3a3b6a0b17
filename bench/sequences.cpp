// Per-frame cost of 1,000 behaviours each running a sequence (a WaitSeconds loop) and a looping value
// tween; a steady frame must allocate nothing.
#include "AllocationCounter.h"

#include "engine/core/Sequence.h"

#include <benchmark/benchmark.h>

namespace {

struct Blinker : engine::Behaviour {
    float alpha = 1;
    int blinks = 0;
    engine::Sequence Blink() {
        for (;;) {
            ++blinks;
            co_await engine::WaitSeconds(0.05f);
        }
    }
    void Start() override {
        StartSequence(Blink());
        engine::Tweens::Value([this] { return alpha; }, [this](float a) { alpha = a; }, 0, 0.5f)
            .SetLoops(-1, engine::LoopMode::Yoyo);
    }
};

void BM_SequencesAndTweens(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<Blinker>();
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60); // everything started and settled
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocs_per_frame"] = bench::AllocationsPer(600, [&] { world.Step(1.0f / 60); });
    state.counters["sequences"] = world.GetService<engine::SequenceScheduler>().runningCount();
    state.counters["tweens"] = world.GetService<engine::TweenScheduler>().activeCount();
}
BENCHMARK(BM_SequencesAndTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame without sequences and tweens, to read their share of the frame.
void BM_BareFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("o").AddComponent<engine::Behaviour>();
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_BareFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
