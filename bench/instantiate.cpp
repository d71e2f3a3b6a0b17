// Cost of Instantiate: one copy of a 20-object template with a few components per object and
// references inside the hierarchy (remapped to each copy). Reports ns per copy, the heap
// allocations a copy makes and the time to destroy a copy again before it ever starts (a spawner's
// copy can go in the frame it was made; that must not grow with the copies made before it).
#include "AllocationCounter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <string>
#include <vector>

namespace {

struct BenchMover : engine::Behaviour {
    float speed = 1;
    engine::Vec3 offset;
    engine::Ref<engine::Object> target;
    engine::Ref<BenchMover> next;
    static void Describe(engine::Fields<BenchMover>& f) {
        f.Public("speed", &BenchMover::speed)
            .Public("offset", &BenchMover::offset)
            .Public("target", &BenchMover::target)
            .Public("next", &BenchMover::next);
    }
};
BRIMBLE_COMPONENT(BenchMover);

struct BenchLabel : engine::Component {
    std::string text;
    static void Describe(engine::Fields<BenchLabel>& f) { f.Public("text", &BenchLabel::text); }
};
BRIMBLE_COMPONENT(BenchLabel);

// A root with 4 groups of 3 pieces each, and 3 loose pieces: 20 objects. Every object points at the
// root and at the object before it.
std::string TemplateText() {
    auto object = [](int i, const std::string& children) {
        std::string id = "o" + std::to_string(i), prev = "@o" + std::to_string(i > 0 ? i - 1 : 0);
        return R"({"name": "Block)" + std::to_string(i) + R"(", "id": ")" + id + R"(", "position": [1, 0],
            "components": [{"type": "BenchMover", "fields": {"speed": 2, "target": "@o0", "next": ")" +
               prev + R"("}}, {"type": "BenchLabel", "fields": {"text": ")" + id + R"("}}], "children": [)" +
               children + "]}";
    };
    int next = 1;
    std::string groups;
    for (int g = 0; g < 4; ++g) {
        int group = next++;
        std::string pieces;
        for (int k = 0; k < 3; ++k) pieces += (k ? "," : "") + object(next++, "");
        groups += (g ? "," : "") + object(group, pieces);
    }
    for (int k = 0; k < 3; ++k) groups += "," + object(next++, "");
    return object(0, groups);
}

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::World world;
    engine::SceneBuilder builder(world, engine::FileKind::Template, "Bench");
    if (!builder.Run(TemplateText())) {
        state.SkipWithError(builder.error().c_str());
        return;
    }
    engine::Object& prototype = *builder.TakeRoots().front();
    uint64_t allocations = 0;
    std::chrono::steady_clock::duration destroying{};
    for (auto _ : state) {
        bench::AllocationScope scope;
        engine::Object& copy = engine::Instantiate(prototype, {1, 2, 0}, 0);
        allocations += scope.Count();
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        world.DestroyImmediate(copy);
        destroying += std::chrono::steady_clock::now() - start;
        state.ResumeTiming();
    }
    state.counters["template_objects"] = double(world.objectCount()); // only the prototype is left
    state.counters["allocs_per_copy"] = double(allocations) / double(state.iterations());
    state.counters["destroy_ns_per_copy"] =
        std::chrono::duration<double, std::nano>(destroying).count() / double(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate);

} // namespace

BENCHMARK_MAIN();
