/*
 * Describe exposes Destroy by name, and calling it hands the whole owning object, not just this
 * component, to the world.
 */
#include "game/core/DestroyOwnObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

BRIMBLE_COMPONENT(DestroyOwnObject);

void DestroyOwnObject::Describe(engine::Fields<DestroyOwnObject>& f) {
    f.Method("Destroy", &DestroyOwnObject::Destroy);
}

void DestroyOwnObject::Destroy() {
    world().Destroy(gameObject());
}

} // namespace game
