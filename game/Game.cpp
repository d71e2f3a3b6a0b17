#include "game/Game.h"

#include "engine/core/World.h"

namespace game {

void Boot(engine::World&) {}

} // namespace game
