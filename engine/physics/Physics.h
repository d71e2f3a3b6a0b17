#pragma once
// Physics: static access to the current world's PhysicsWorld for game scripts
// (`Physics::OverlapArea(...)`, `Physics::Raycast(...)`). Hot loops should keep a PhysicsWorld&.
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    // World::Current()'s physics (made on first use), or null when there is no world.
    static PhysicsWorld* Current();

    static int OverlapArea(Vec2 min, Vec2 max, uint32_t layerMask, std::span<Collider*> out,
                           QueryTriggers triggers = QueryTriggers::Include);
    static std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction,
                                             float distance = std::numeric_limits<float>::infinity(),
                                             uint32_t layerMask = Layers::kAll,
                                             QueryTriggers triggers = QueryTriggers::Include);
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
};

} // namespace engine
