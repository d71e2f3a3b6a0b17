// The level's moving things in bulk while the world speed eases: Level01 with a flat room below it
// holding 100 walkers, 50 elevators, 50 drop boards and 200 loose boxes, stepped frame by frame
// while the world speed eases from 1 to 0.33 and back without a pause (every frame raises the
// speed-changed event for all of them). Reports nanoseconds and heap allocations per frame
// (meant: within 2 ms in a release build, and none; the frames that start an ease are counted
// apart), and the share a bare b2World::Step of the same bodies would take of that frame, stepped
// side by side as often as the frames step physics.
#include "RunningLevel.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GlobalSettings.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kFixedStep = 0.02f;
constexpr int kFramesPerRun = 600;
constexpr int kCells = 50;      // each: two walkers, an elevator, drop boards and four boxes
constexpr float kCellWidth = 8; // the room is 400 wide
constexpr float kFloor = -1300; // the room's ground top, below Level01 and its out-of-level zone

std::string Num(float v) {
    return std::to_string(v);
}
std::string At(float x, float y) {
    return "[" + Num(x) + ", " + Num(kFloor + y) + "]";
}
std::string Copy(const char* templ, float x, float y, const std::string& overrides = "") {
    std::string s = std::string(R"({"template": ")") + templ + R"(", "position": )" + At(x, y);
    if (!overrides.empty()) s += R"(, "overrides": )" + overrides;
    return s + "},";
}

// Each cell: two stacks of two boxes walling two lanes, a walker pacing each lane (walkers never
// turn for one another, so each has a lane of its own); an elevator running between 3 and 8
// above the floor; drop boards flipping every second of world time on their own.
std::string RoomScene() {
    std::string objects;
    for (int i = 0; i < kCells; ++i) {
        float x = -kCells * kCellWidth / 2 + float(i) * kCellWidth;
        objects += Copy("Enemy", x + 2, 0, R"({".": {"fields": {"Enemy": {"maxSpeed": 1}}}})");
        objects += Copy("Enemy", x + 6.5f, 0, R"({".": {"fields": {"Enemy": {"maxSpeed": 1}}}})");
        objects += Copy("ElevatorMover", x + 3, 3,
                        R"({".": {"fields": {"ElevatorMover": {"min": )" + Num(kFloor + 3) + R"(, "max": )" +
                            Num(kFloor + 8) + R"(, "activated": true}}}})");
        objects +=
            Copy("PomicneDaske", x + 6.5f, 10,
                 R"({"boards": {"fields": {"PomicneDaske": {"cookTrigger": false, "returnAfter": 1}}}})");
        for (int b = 0; b < 4; ++b) objects += Copy("Box2", x + 0.5f + float(b / 2) * 4, 0.5f + float(b % 2));
    }
    return R"({"objects": [)" + objects + R"({"name": "BenchRoomFloor", "layer": 10, "position": )" +
           At(0, -0.5f) + R"(, "components": [{"type": "BoxCollider", "fields": {"size": [)" +
           Num(kCells * kCellWidth + 20) + R"(, 1]}}]}]})";
}

// Level01 with the room committed below it; the first frames (pools warming up, the boxes
// settling) are stepped first.
struct Level : bench::RunningLevel {
    float pendingSteps = 0; // fixed steps the frames ran, for the bare world to catch up

    Level() {
        AddScene("BenchMechanismsRoom", RoomScene());
        for (int i = 0; i < 300; ++i) Frame();
    }

    // One frame, first starting the next ease when the last one has ended: down to 0.33 and
    // resting there, then back up to 1. True when it started one.
    bool Frame() {
        game::GlobalSettings& settings = *game::GlobalSettings::inst();
        bool easeStarts = !settings.inTween;
        if (easeStarts) {
            if (settings.speed() == 1)
                settings.SlowDown(0);
            else
                settings.SpeedUp();
        }
        world.Step(kFrame);
        pendingSteps += kFrame / kFixedStep;
        return easeStarts;
    }
};

// The level's bodies and colliders copied into a bare Box2D world as they stand: the same types,
// places, velocities, masses and gravity scales, triggers as sensors, and the bodies awake now
// kept awake (in the level the walkers and the easing keep them so). Layers go into Box2D's
// 16-bit filter, folded (layers 16–31 share bits with 0–15), which pairs a little more than the level.
uint32_t LayerMask16(int layer) {
    uint32_t mask = engine::Layers::CollisionMask(layer);
    return (mask | (mask >> 16)) & 0xffffu;
}

struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};

    explicit BareWorld(engine::World& level) {
        std::vector<engine::Collider*> colliders;
        level.FindObjectsOfType(colliders);
        std::map<engine::Rigidbody*, b2Body*> bodies;
        b2BodyDef staticDef;
        b2Body* statics = world.CreateBody(&staticDef);
        for (engine::Collider* c : colliders) {
            if (!c->isLive()) continue;
            engine::Rigidbody* rb = c->attachedRigidbody();
            b2Body* body = statics;
            engine::Vec2 origin{};
            if (rb) {
                b2Body*& made = bodies[rb];
                if (!made) made = MakeBody(*rb);
                body = made;
                origin = rb->position();
            }
            engine::ColliderShape shape = c->WorldShape();
            b2FixtureDef fd;
            b2PolygonShape box;
            b2CircleShape circle;
            if (shape.kind == engine::ColliderShape::Kind::Circle) {
                circle.m_p.Set(shape.points[0].x - origin.x, shape.points[0].y - origin.y);
                circle.m_radius = shape.radius;
                fd.shape = &circle;
            } else {
                b2Vec2 corners[4];
                for (int i = 0; i < 4; ++i)
                    corners[i].Set(shape.points[i].x - origin.x, shape.points[i].y - origin.y);
                box.Set(corners, 4);
                fd.shape = &box;
            }
            fd.isSensor = c->isTrigger.get();
            fd.friction = c->friction.get();
            fd.density = 1;
            int layer = c->gameObject().layer;
            fd.filter.categoryBits = uint16_t(1u << (layer % 16));
            fd.filter.maskBits = uint16_t(LayerMask16(layer));
            body->CreateFixture(&fd);
        }
        for (auto [rb, body] : bodies) {
            if (body->GetType() != b2_dynamicBody) continue;
            b2MassData mass;
            body->GetMassData(&mass);
            mass.mass = rb->currentMass();
            body->SetMassData(&mass);
        }
    }

    b2Body* MakeBody(engine::Rigidbody& rb) {
        b2BodyDef bd;
        switch (rb.bodyType.get()) {
        case engine::BodyType::Dynamic:
            bd.type = b2_dynamicBody;
            break;
        case engine::BodyType::Kinematic:
            bd.type = b2_kinematicBody;
            break;
        case engine::BodyType::Static:
            bd.type = b2_staticBody;
            break;
        }
        bd.position.Set(rb.position().x, rb.position().y);
        bd.linearVelocity.Set(rb.velocity().x, rb.velocity().y);
        bd.gravityScale = rb.gravityScale.get();
        bd.linearDamping = rb.drag.get();
        bd.fixedRotation = rb.freezeRotation.get();
        bd.allowSleep = rb.isSleeping();
        bd.awake = !rb.isSleeping();
        return world.CreateBody(&bd);
    }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_MechanismsDuringSpeedEase(benchmark::State& state) {
    Level level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    BareWorld bare(level.world);
    level.pendingSteps = 0;
    Clock::duration ours{}, theirs{};
    // the frames that start an ease are counted apart: the settings' ease is a new sequence
    uint64_t allocations = 0, startAllocations = 0, frames = 0, starts = 0, bareSteps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kFramesPerRun; ++i) {
            bench::AllocationScope scope;
            bool started = level.Frame();
            (started ? startAllocations : allocations) += scope.Count();
            starts += started;
        }
        auto t1 = Clock::now();
        frames += kFramesPerRun;
        for (; level.pendingSteps >= 1; level.pendingSteps -= 1, ++bareSteps)
            bare.world.Step(kFixedStep, 8, 3);
        theirs += Clock::now() - t1;
        ours += t1 - t0;
    }
    double nsPerFrame = Seconds(ours) * 1e9 / double(frames);
    double bareNsPerFrame = Seconds(theirs) * 1e9 / double(frames);
    auto& physics = level.world.GetService<engine::PhysicsWorld>();
    state.counters["objects"] = double(level.world.objectCount());
    state.counters["bodies"] = physics.bodyCount();
    state.counters["awake"] = physics.awakeBodyCount();
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames - starts);
    state.counters["allocs_per_ease_start"] = double(startAllocations) / double(starts);
    state.counters["bare_step_ns_per_frame"] = bareNsPerFrame;
    state.counters["bare_step_share_%"] = bareNsPerFrame / nsPerFrame * 100;
    state.counters["bare_steps"] = double(bareSteps);
}
BENCHMARK(BM_MechanismsDuringSpeedEase)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
