// A steady frame with ten sources playing on the simulated backend: its cost, and the heap
// allocations it makes (expected: none).
#include "AllocationCounter.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SteadyFrameWithPlayingSources(benchmark::State& state) {
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
    engine::PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.samples.assign(44100 / 2, 0); // half a second: short clips loop several times in a run
    engine::AudioClipCache::Add("bench/tone", pcm);
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = world.CreateObject("source").AddComponent<engine::AudioSource>();
        source.clip = engine::AudioClipAsset("bench/tone");
        source.loop = true;
        source.pitch = 0.5f + 0.1f * float(i);
        source.Play();
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["allocs_per_frame"] = bench::AllocationsPer(600, [&] { world.Step(1.0f / 60); });
    state.counters["playing"] = world.GetService<engine::AudioSystem>().activeVoices();
}
BENCHMARK(BM_SteadyFrameWithPlayingSources)->Arg(10);

} // namespace

BENCHMARK_MAIN();
