/*
 * Registers a trace block that lists the Stunnable components found in a world, each with its
 * name, position and stun state, built anew at each call.
 */
#include "game/enemies/EnemyTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Spider2.h"
#include "game/player/Stunnable.h"

#include <vector>

namespace game::enemies {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("enemies", [](engine::World& world) -> engine::Value {
        std::vector<Stunnable*> found;
        world.FindObjectsOfType(found);
        engine::Value::Array out;
        for (Stunnable* enemy : found) {
            // The cast to a reference throws std::bad_cast on failure, so whatever implements
            // Stunnable must also be an engine::Component.
            auto& c = dynamic_cast<engine::Component&>(*enemy);
            const engine::Transform* where = &c.transform();
            // A Spider2 with a moving part is reported at that part's position, though still under
            // its own object's name.
            if (auto* spider = dynamic_cast<Spider2*>(enemy); spider && spider->movingPart())
                where = &spider->movingPart()->transform();
            engine::Vec3 p = where->position();
            out.emplace_back(engine::Value::Members{
                {"name", c.gameObject().name}, {"x", p.x}, {"y", p.y}, {"isStunned", enemy->IsStunned()}});
        }
        return out;
    });
}

} // namespace game::enemies
