/*
 * Binds the item type and count to field names; the pickup itself is handled elsewhere.
 */
#include "game/economy/PowerupScript.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

BRIMBLE_COMPONENT(PowerupScript);

void PowerupScript::Describe(engine::Fields<PowerupScript>& f) {
    f.Public("myType", &PowerupScript::myType).Public("count", &PowerupScript::count);
}

} // namespace game
