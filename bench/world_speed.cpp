// A level with 200 objects that make sounds and follow the world speed (a SpeedHandler over an
// animator each), during a slow-down ease: every ease frame raises the speed-changed event for all
// of them and moves the pitch of every channel. Reports the frame cost against the same level at
// rest, and the heap allocations of an ease frame (expected: none).
#include "AllocationCounter.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GlobalSettings.h"
#include "game/core/SpeedHandler.h"
#include "game/save/Data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kPeriod = 30; // frames between two sounds of one object

// Makes a sound every kPeriod frames, at its own phase.
struct Noisy : engine::Behaviour {
    engine::AudioClipAsset sound{"bench/blip"};
    int phase = 0;
    int frame = 0;
    void Update() override {
        if (++frame % kPeriod == phase) game::SoundManager::Play(sound, gameObject(), 0.5f);
    }
};

std::shared_ptr<engine::AnimatorController> SpeedController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = controller->base = "bench";
    controller->parameters.push_back({"Speed", engine::ParameterType::Float, 1.0f});
    engine::AnimatorLayer layer;
    layer.states.emplace_back().name = "Idle";
    controller->layers.push_back(layer);
    return controller;
}

// Half the objects near the camera, half beyond the sound distance.
void BuildLevel(engine::World& world, int count) {
    engine::PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.samples.assign(44100 / 5, 0);
    engine::AudioClipCache::Add("bench/blip", pcm);
    engine::Object& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::BloomEffect>();
    game::SoundManager::inst();
    game::MusicManager::inst();
    auto controller = SpeedController();
    for (int i = 0; i < count; ++i) {
        engine::Object& o = world.CreateObject("noisy");
        o.transform().SetPosition({i % 2 ? 3.0f : 30.0f, float(i % 7), 0});
        o.AddComponent<engine::Animator>().SetControllerAsset(controller);
        o.AddComponent<game::SpeedHandler>();
        o.AddComponent<Noisy>().phase = i % kPeriod;
    }
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60); // started and settled
}

// The save store (the audio switches) in a folder of its own, removed afterwards.
struct ScratchStore {
    std::string dir = (std::filesystem::temp_directory_path() / "brimble-bench-world-speed").string();
    ScratchStore() {
        engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
        engine::DataDirectory::SetOverride(dir);
        game::Data::Reopen();
    }
    ~ScratchStore() {
        game::Data::Close();
        engine::DataDirectory::SetOverride({});
        std::filesystem::remove_all(dir);
    }
};

// An ease long enough to cover the measured frames; every frame of it changes the speed.
void StartLongEase(game::GlobalSettings& gs) {
    gs.StopAllSequences();
    gs.inTween = false;
    gs.SetSpeed(1.0f);
    gs.speedTransitionDuration = 30.0f;
    gs.SlowDown(0);
}

void BM_EaseFrame(benchmark::State& state) {
    ScratchStore store;
    {
        engine::World world;
        BuildLevel(world, int(state.range(0)));
        game::GlobalSettings& gs = *game::GlobalSettings::inst();
        int events = 0;
        engine::Connection counting =
            gs.SpeedChanged.Connect([&events](game::GlobalSettings&, const auto&) { ++events; });
        StartLongEase(gs);
        for (auto _ : state) {
            if (!gs.inTween || gs.speed() < 0.4f) {
                state.PauseTiming();
                StartLongEase(gs);
                state.ResumeTiming();
            }
            world.Step(1.0f / 60);
        }
        StartLongEase(gs);
        world.Step(1.0f / 60);
        events = 0;
        state.counters["allocs_per_frame"] = bench::AllocationsPer(600, [&] { world.Step(1.0f / 60); });
        state.counters["events_per_frame"] = double(events) / 600;
    }
}
BENCHMARK(BM_EaseFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same level at rest, to read the ease's share of the frame.
void BM_RestingFrame(benchmark::State& state) {
    ScratchStore store;
    {
        engine::World world;
        BuildLevel(world, int(state.range(0)));
        for (auto _ : state) world.Step(1.0f / 60);
        state.counters["allocs_per_frame"] = bench::AllocationsPer(600, [&] { world.Step(1.0f / 60); });
    }
}
BENCHMARK(BM_RestingFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// A far sound: one distance test, no singleton.
void BM_FarSound(benchmark::State& state) {
    engine::World world;
    engine::Object& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    engine::Object& far = world.CreateObject("far");
    far.transform().SetPosition({50, 0, 0});
    engine::AudioClipAsset sound;
    sound.name = "bench/blip";
    for (auto _ : state) game::SoundManager::Play(sound, far);
    state.counters["allocs_per_call"] =
        bench::AllocationsPer(1000, [&] { game::SoundManager::Play(sound, far); });
}
BENCHMARK(BM_FarSound);

} // namespace

BENCHMARK_MAIN();
