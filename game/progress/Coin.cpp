/*
 * Registers the coin component and publishes its sound and its worth.
 */
#include "game/progress/Coin.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

BRIMBLE_COMPONENT(Coin);

void Coin::Describe(engine::Fields<Coin>& f) {
    f.Public("sound", &Coin::sound).Public("count", &Coin::count);
}

} // namespace game
