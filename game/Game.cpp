/*
 * Connects the engine to the game's own code at start-up and closes the save store at the end.
 * Boot installs a layer-name lookup, registers trace blocks for the game's areas and hands the
 * desktop share service its address. It has to run before a scene or template that names its
 * layers is read, since those names are resolved through the lookup installed here. Shutdown is
 * the other end of the run and works on Data alone.
 */
#include "game/Game.h"

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/platform/DesktopShareService.h"
#include "game/audio/MusicTrace.h"
#include "game/checkpoints/CheckpointTrace.h"
#include "game/core/WorldSpeedTrace.h"
#include "game/economy/InventoryTrace.h"
#include "game/economy/OffersTrace.h"
#include "game/economy/ShopTrace.h"
#include "game/enemies/EnemyTrace.h"
#include "game/hazards/HazardTrace.h"
#include "game/mechanisms/MoversTrace.h"
#include "game/player/CameraTrace.h"
#include "game/player/PlayerTrace.h"
#include "game/progress/ScoreTrace.h"
#include "game/save/Data.h"
#include "game/save/ShareSettings.h"
#include "game/story/StoryTrace.h"
#include "game/ui/DialogTrace.h"
#include "game/ui/EndGameTrace.h"
#include "game/ui/HudTrace.h"
#include "game/ui/MenuTrace.h"
#include "game/ui/PauseTrace.h"

namespace game {

// The world stays unnamed because nothing here touches it: every call goes to a free function, a
// static or a shared default service.
void Boot(engine::World&) {
    // scene and template files may name their layers ("layer": "Environment")
    engine::SetLayerNameLookup([](std::string_view name) { return engine::Layers::NameToLayer(name); });
    // Each area registers its own blocks, so a new area needs its trace header included above and
    // a call in this list.
    game::player::RegisterTraceBlocks();
    game::progress::RegisterTraceBlocks();
    game::world_speed::RegisterTraceBlocks();
    game::audio::RegisterTraceBlocks();
    game::camera::RegisterTraceBlocks();
    game::inventory::RegisterTraceBlocks();
    game::shop::RegisterTraceBlocks();
    game::offers::RegisterTraceBlocks();
    game::pause::RegisterTraceBlocks();
    game::dialog::RegisterTraceBlocks();
    game::mechanisms::RegisterTraceBlocks();
    game::checkpoints::RegisterTraceBlocks();
    game::enemies::RegisterTraceBlocks();
    game::menu::RegisterTraceBlocks();
    game::story::RegisterTraceBlocks();
    game::hazards::RegisterTraceBlocks();
    game::end_level::RegisterTraceBlocks();
    game::hud::RegisterTraceBlocks();
    // a desktop share opens the network's share page named in the settings
    engine::DesktopShareService::Default().SetShareAddress(ShareSettings::Get().address);
}

void Shutdown() {
    // flags that the store writes without saving (cut-scenes seen, first starts) are kept too
    Data::Close();
}

} // namespace game
