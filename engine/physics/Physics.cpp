/*
 * Forwards static physics calls to the PhysicsWorld of whichever world is current, looked up
 * afresh on each call. Without a world, queries return neutral results and writes are dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Physics::Current() {
    World* w = World::Current();
    return w ? &w->GetService<PhysicsWorld>() : nullptr;
}

int Physics::OverlapArea(Vec2 min, Vec2 max, uint32_t layerMask, std::span<Collider*> out,
                         QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    // Without a world, `out` is left untouched.
    return p ? p->OverlapArea(min, max, layerMask, out, triggers) : 0;
}

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                           QueryTriggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->Raycast(origin, direction, distance, layerMask, triggers) : std::nullopt;
}

Vec2 Physics::gravity() {
    PhysicsWorld* p = Current();
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return p ? p->gravity() : Vec2{0, -9.81f};
}

void Physics::SetGravity(Vec2 g) {
    // A value set while no world exists is not remembered for the next one.
    if (PhysicsWorld* p = Current()) p->SetGravity(g);
}

} // namespace engine
