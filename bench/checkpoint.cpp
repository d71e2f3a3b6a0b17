// Cost of a checkpoint in a full level: Level01 with 1,000 more snapshotted objects (crates: a body,
// a box and a sprite child each), so that a snapshot copies about 1,020 objects with the level's
// own carrots and ingredients. Reports, per operation:
//   - lighting: ms, and the snapshot's size;
//   - restoring with every object still there: ms and heap allocations (the aim: none per object);
//   - restoring after 10 crates were removed: ms, and allocations beside those of re-creating
//     the 10 (measured by making 10 copies alone);
//   - the object count after 100 light/restore cycles against the count before (the aim: equal,
//     no hidden copies pile up).
// Each of lighting and restoring is meant to stay within 2 ms.
#include "RunningLevel.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/checkpoints/Checkpoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCrates = 1000;
constexpr int kRemoved = 10;

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Level : bench::RunningLevel {
    engine::Object* crate = nullptr; // the prototype, staged
    std::vector<engine::Ref<engine::Object>> crates;

    Level() {
        engine::Log::SetEcho(false);
        feed.SetKey(engine::Key::Right, false); // the character stands where it starts
        engine::SceneBuilder builder(world, engine::FileKind::Template, "BenchCrate");
        builder.Run(R"({"name": "Crate", "components": [
            {"type": "Rigidbody", "fields": {"gravityScale": 0}},
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.4]}}],
            "children": [{"name": "image", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "test/square"}}]}]})");
        crate = builder.TakeRoots().front();
        // rows high above the character's path, within the snapshot's reach
        for (int i = 0; i < kCrates; ++i)
            crates.emplace_back(
                engine::Instantiate(*crate, {-10 + float(i % 100), 20 + float(i / 100), 0}, 0));
        for (int i = 0; i < 30; ++i) world.Step(kFrame);
    }
    game::Checkpoint& NewCheckpoint() {
        const engine::Object* prototype = engine::Resources::Load("Checkpoint");
        return *engine::Instantiate(*prototype, {44, 1, 0}, 0).GetComponent<game::Checkpoint>();
    }
    void RemoveCheckpoint(game::Checkpoint& c) {
        world.DestroyImmediate(c.gameObject());
        world.ProcessRemovals(); // its SaveRoot goes with it
    }
    // Every crate somewhere else and moving, as play leaves them.
    void Disturb() {
        for (auto& c : crates)
            if (c) c->transform().Translate({0.5f, -0.25f, 0});
    }
    void RemoveCrates(int count) {
        for (int i = 0; i < count; ++i) world.DestroyImmediate(*crates[size_t(i) * 37]);
    }
};

void BM_LightACheckpoint(benchmark::State& state) {
    Level level;
    double ms = 0, fastest = 1e9;
    size_t snapshot = 0;
    for (auto _ : state) {
        game::Checkpoint& c = level.NewCheckpoint();
        auto start = std::chrono::steady_clock::now();
        c.SavePosition();
        double took = MsSince(start);
        ms += took;
        fastest = std::min(fastest, took);
        snapshot = c.clones.size();
        level.RemoveCheckpoint(c);
    }
    state.counters["light_ms"] = ms / double(state.iterations());
    state.counters["light_ms_fastest"] = fastest;
    state.counters["snapshot_objects"] = double(snapshot);
}

void BM_RestoreACheckpoint(benchmark::State& state) {
    Level level;
    game::Checkpoint& c = level.NewCheckpoint();
    c.SavePosition();
    // One restore first: the physics module's list of written bodies grows to its size once.
    level.Disturb();
    c.LoadPosition();
    double ms = 0, fastest = 1e9;
    uint64_t allocations = 0;
    for (auto _ : state) {
        level.Disturb();
        bench::AllocationScope scope;
        auto start = std::chrono::steady_clock::now();
        c.LoadPosition();
        double took = MsSince(start);
        allocations += scope.Count();
        ms += took;
        fastest = std::min(fastest, took);
    }
    state.counters["restore_ms"] = ms / double(state.iterations());
    state.counters["restore_ms_fastest"] = fastest;
    state.counters["allocs_per_restore"] = double(allocations) / double(state.iterations());
    state.counters["allocs_per_object"] =
        double(allocations) / double(state.iterations()) / double(c.clones.size());
}

void BM_RestoreAfterRemovals(benchmark::State& state) {
    Level level;
    game::Checkpoint& c = level.NewCheckpoint();
    c.SavePosition();
    // What making the removed crates again costs by itself, measured on the second round: the
    // first grows the world's lists to their size.
    std::vector<engine::Object*> made;
    made.reserve(kRemoved);
    double remaking = 0;
    for (int round = 0; round < 2; ++round) {
        bench::AllocationScope alone;
        for (int i = 0; i < kRemoved; ++i) made.push_back(&engine::Instantiate(*level.crate, {0, 30, 0}, 0));
        remaking = double(alone.Count());
        for (engine::Object* o : made) level.world.DestroyImmediate(*o);
        made.clear();
    }

    // One removal and restore, timed and counted; the first, unmeasured, grows lists to their size.
    auto cycle = [&](double& ms, uint64_t& allocations) {
        level.Disturb();
        level.RemoveCrates(kRemoved);
        level.crates.clear();
        bench::AllocationScope scope;
        auto start = std::chrono::steady_clock::now();
        c.LoadPosition();
        ms += MsSince(start);
        allocations += scope.Count();
        for (const game::ObjectPair& pair : c.clones)
            if (pair.original && pair.original->name == "Crate") level.crates.push_back(pair.original);
    };
    double warmMs = 0;
    uint64_t warmAllocations = 0;
    cycle(warmMs, warmAllocations);
    double ms = 0;
    uint64_t allocations = 0;
    for (auto _ : state) cycle(ms, allocations);
    state.counters["restore_ms"] = ms / double(state.iterations());
    state.counters["allocs_beyond_remaking"] = double(allocations) / double(state.iterations()) - remaking;
    state.counters["allocs_remaking_10"] = remaking;
}

void BM_HundredLightRestoreCycles(benchmark::State& state) {
    Level level;
    auto cycle = [&] {
        game::Checkpoint& c = level.NewCheckpoint();
        c.SavePosition();
        level.Disturb();
        c.LoadPosition();
        level.RemoveCheckpoint(c);
    };
    cycle(); // the first lighting makes the sound player, which stays
    int before = 0, after = 0;
    for (auto _ : state) {
        before = level.world.objectCount();
        for (int i = 0; i < 100; ++i) cycle();
        after = level.world.objectCount();
    }
    state.counters["objects_before"] = before;
    state.counters["objects_after"] = after;
}

BENCHMARK(BM_LightACheckpoint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RestoreACheckpoint)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_RestoreAfterRemovals)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_HundredLightRestoreCycles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
