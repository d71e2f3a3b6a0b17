/*
 * Removes the object it sits on at the first trigger contact with one layer, whose index is looked
 * up once in Awake.
 */
#include "game/hazards/HitSomethingDie.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace game {

BRIMBLE_COMPONENT(HitSomethingDie);

void HitSomethingDie::Awake() {
    environmentLayer_ = engine::Layers::NameToLayer("Environment");
}

void HitSomethingDie::OnTriggerEnter(engine::Collider& other) {
    // While the index is negative, no contact removes the object.
    if (environmentLayer_ < 0 || int(other.gameObject().layer) != environmentLayer_) return;
    world().Destroy(gameObject());
}

} // namespace game
