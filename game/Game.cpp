#include "game/Game.h"

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "game/player/PlayerTrace.h"

namespace game {

void Boot(engine::World&) {
    // scene and template files may name their layers ("layer": "Environment")
    engine::SetLayerNameLookup([](std::string_view name) { return engine::Layers::NameToLayer(name); });
    game::player::RegisterTraceBlocks();
}

} // namespace game
