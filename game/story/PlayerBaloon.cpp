/*
 * Looks the player up on each call and keeps no pointer, so a player created later is found too.
 */
#include "game/story/PlayerBaloon.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/story/TextBaloon.h"

namespace game {

TextBaloon* PlayerBaloon(engine::World& world) {
    engine::Object* player = world.FindWithTag("Player");
    return player ? player->GetComponent<TextBaloon>() : nullptr;
}

} // namespace game
