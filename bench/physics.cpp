// The engine's fixed physics step against Box2D's own step on an equivalent world, area queries,
// and heap allocations per steady step (with contacts and queries), from our side.
#include "AllocationCounter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kBodies = 1000;
constexpr float kStep = 0.02f;

// Boxes in columns, 20 high, above a ground as wide as the pile; the same placement for both worlds.
int Columns(int bodies) {
    return bodies / 20 > 50 ? bodies / 20 : 50;
}
float GroundHalfWidth(int bodies) {
    return float(Columns(bodies)) * 0.55f + 7.5f;
}
engine::Vec2 Place(int i, int bodies = kBodies) {
    int columns = Columns(bodies);
    return {float(i % columns) * 1.1f - float(columns) * 0.55f, 1.0f + float(i / columns) * 1.05f};
}

// Touches every body's object and reads contacts as a game would: enough to be real work.
struct ContactCounter : engine::Component {
    int contacts = 0;
    void OnCollisionStay(engine::Collision&) override { ++contacts; }
};
BRIMBLE_COMPONENT(ContactCounter); // as every game component is

struct EngineScene {
    engine::World world;
    engine::PhysicsWorld& physics = world.GetService<engine::PhysicsWorld>();
    explicit EngineScene(int settleSteps = 300, bool listeners = true, int bodies = kBodies) {
        auto& ground = world.CreateObject("ground");
        ground.AddComponent<engine::BoxCollider>().size = {2 * GroundHalfWidth(bodies), 1};
        for (int i = 0; i < bodies; ++i) {
            auto& o = world.CreateObject("box");
            o.transform().SetPosition(engine::Vec3(Place(i, bodies)));
            o.AddComponent<engine::Rigidbody>();
            o.AddComponent<engine::BoxCollider>();
            if (listeners) o.AddComponent<ContactCounter>();
        }
        for (int i = 0; i < settleSteps; ++i) physics.Step(kStep); // the pile forms and falls asleep
    }
};

struct Box2DScene {
    b2World world{b2Vec2(0, -9.81f)};
    explicit Box2DScene(int settleSteps = 300, int bodies = kBodies) {
        b2BodyDef gd;
        b2PolygonShape groundShape;
        groundShape.SetAsBox(GroundHalfWidth(bodies), 0.5f);
        world.CreateBody(&gd)->CreateFixture(&groundShape, 0);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        for (int i = 0; i < bodies; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(Place(i, bodies).x, Place(i, bodies).y);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.4f;
            world.CreateBody(&bd)->CreateFixture(&fd);
        }
        for (int i = 0; i < settleSteps; ++i) world.Step(kStep, 8, 3);
    }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Fresh scenes of falling boxes, each stepped through the fall and the landing (the first 2 s).
void BM_FallingStepRatio(benchmark::State& state) {
    Clock::duration ours{}, theirs{};
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engineScene = std::make_unique<EngineScene>(0);
        auto box2dScene = std::make_unique<Box2DScene>(0);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (int i = 0; i < 100; ++i) engineScene->physics.Step(kStep);
        auto t1 = Clock::now();
        for (int i = 0; i < 100; ++i) box2dScene->world.Step(kStep, 8, 3);
        auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
        steps += 100;
        state.counters["contacts"] = engineScene->physics.contactCount();
    }
    state.counters["engine_us_per_step"] = Seconds(ours) * 1e6 / steps;
    state.counters["box2d_us_per_step"] = Seconds(theirs) * 1e6 / steps;
    state.counters["ratio"] = Seconds(ours) / Seconds(theirs);
}
BENCHMARK(BM_FallingStepRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// The pile at rest (argument 0: bodies): with listeners (argument 1 = 1) every touching pair gets
// Stay on both sides, every step; without (0) the engine's own overhead shows alone. The two worlds
// take turns in short runs, ours, theirs, theirs, ours, so that both see the same machine and each
// finds the cache once as the other left it and once as it left it itself; "ratio" is the median of
// the rounds' ratios, which a busy machine disturbs far less than the totals ("total_ratio").
void BM_RestingStepRatio(benchmark::State& state) {
    constexpr int kRun = 5;
    const int bodies = int(state.range(0));
    EngineScene engineScene(300, state.range(1) != 0, bodies);
    Box2DScene box2dScene(300, bodies);
    auto timed = [](auto&& step) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRun; ++i) step();
        return Clock::now() - t0;
    };
    auto oursRun = [&] { return timed([&] { engineScene.physics.Step(kStep); }); };
    auto theirsRun = [&] { return timed([&] { box2dScene.world.Step(kStep, 8, 3); }); };
    Clock::duration ours{}, theirs{};
    std::vector<double> ratios;
    int steps = 0;
    for (auto _ : state) {
        // ours, theirs, theirs, ours: each world once right after the other and once after itself
        Clock::duration o = oursRun(), t = theirsRun();
        t += theirsRun();
        o += oursRun();
        ours += o;
        theirs += t;
        ratios.push_back(Seconds(o) / Seconds(t));
        steps += 2 * kRun;
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["engine_us_per_step"] = Seconds(ours) * 1e6 / steps;
    state.counters["box2d_us_per_step"] = Seconds(theirs) * 1e6 / steps;
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["total_ratio"] = Seconds(ours) / Seconds(theirs);
    state.counters["contacts"] = engineScene.physics.contactCount();
    state.counters["awake"] = engineScene.physics.awakeBodyCount();
    state.counters["box2d_awake"] = [&] {
        int n = 0;
        for (b2Body* b = box2dScene.world.GetBodyList(); b; b = b->GetNext())
            n += b->IsAwake() && b->GetType() != b2_staticBody;
        return n;
    }();
}
BENCHMARK(BM_RestingStepRatio)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"bodies", "listeners"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(201);

void BM_OverlapArea1000(benchmark::State& state) {
    EngineScene scene;
    std::array<engine::Collider*, 16> out{};
    int found = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            engine::Vec2 p = Place(i);
            found += scene.physics.OverlapArea({p.x - 0.6f, 0}, {p.x + 0.6f, 2}, engine::Layers::kAll, out);
        }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapArea1000)->Unit(benchmark::kMicrosecond);

// Steady steps with touching pairs, Stay callbacks, queries and a ray each: no allocation from us.
void SteadyFrame(EngineScene& scene, std::array<engine::Collider*, 16>& out) {
    scene.world.Step(kStep); // the whole frame, with the physics hook in it
    for (int i = 0; i < 100; ++i) {
        engine::Vec2 p = Place(i);
        benchmark::DoNotOptimize(
            scene.physics.OverlapArea({p.x - 1, 0}, {p.x + 1, 3}, engine::Layers::kAll, out));
        benchmark::DoNotOptimize(scene.physics.Raycast({p.x, 20}, {0, -1}, 30, engine::Layers::kAll));
    }
}

void BM_AllocationsPerSteadyStep(benchmark::State& state) {
    EngineScene scene;
    std::array<engine::Collider*, 16> out{};
    for (auto _ : state) SteadyFrame(scene, out);
    // counted outside the timing loop, which allocates on its own account
    bench::AllocationScope allocations;
    for (int i = 0; i < 100; ++i) SteadyFrame(scene, out);
    state.counters["allocs_per_step"] = double(allocations.Count()) / 100;
    state.counters["contacts"] = scene.physics.contactCount();
}
BENCHMARK(BM_AllocationsPerSteadyStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
