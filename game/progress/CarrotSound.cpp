/*
 * Registers the pick-up sound component and publishes its one field, the clip.
 */
#include "game/progress/CarrotSound.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

BRIMBLE_COMPONENT(CarrotSound);

void CarrotSound::Describe(engine::Fields<CarrotSound>& f) {
    f.Public("clip", &CarrotSound::clip);
}

} // namespace game
