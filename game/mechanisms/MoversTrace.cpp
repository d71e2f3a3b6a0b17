/*
 * Adds a "movers" block to the headless trace. The function registered for it collects the world's
 * ElevatorMover components and turns each into a record of position, velocity and state. It keeps
 * nothing between calls, so each result reflects the world passed in at that moment.
 */
#include "game/mechanisms/MoversTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/physics/Rigidbody.h"
#include "game/mechanisms/ElevatorMover.h"

#include <vector>

namespace game::mechanisms {

namespace {

// inert is tested first, so an inert elevator reads "inert" even if its activated flag is set.
const char* StateName(const ElevatorMover& e) {
    return e.inert() ? "inert" : e.activated ? "running" : "stopped";
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("movers", [](engine::World& world) -> engine::Value {
        std::vector<ElevatorMover*> elevators;
        world.FindObjectsOfType(elevators);
        if (elevators.empty()) return {};
        engine::Value::Array out;
        for (const ElevatorMover* e : elevators) {
            engine::Vec3 p = e->transform().position();
            // An elevator without a Rigidbody is still listed, with the velocity of a default
            // Vec2.
            const auto* body = e->GetComponent<engine::Rigidbody>();
            engine::Vec2 v = body ? body->velocity() : engine::Vec2{};
            out.emplace_back(engine::Value::Members{{"name", e->gameObject().name},
                                                    {"x", p.x},
                                                    {"y", p.y},
                                                    {"vx", v.x},
                                                    {"vy", v.y},
                                                    {"state", StateName(*e)}});
        }
        return out;
    });
}

} // namespace game::mechanisms
