/*
 * Registers a function that looks for the UtilsScreen afresh at each call and returns an empty
 * value when the world has none, so scenes without a pause screen need no special handling.
 */
#include "game/ui/PauseTrace.h"

#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/ui/UtilsScreen.h"

namespace game::pause {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("pause", [](engine::World& world) -> engine::Value {
        UtilsScreen* screen = world.FindObjectOfType<UtilsScreen>();
        if (!screen) return engine::Value();
        engine::Value out = engine::Value::Members{};
        out.Set("paused", screen->paused);
        out.Set("timeScale", world.clock().timeScale);
        return out;
    });
}

} // namespace game::pause
