/*
 * Answers FatUse by destroying the whole object this component sits on, then returns true.
 */
#include "game/mechanisms/Manhole.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

BRIMBLE_COMPONENT(Manhole);

bool Manhole::FatUse(engine::Object&) {
    world().Destroy(gameObject());
    return true;
}

} // namespace game
