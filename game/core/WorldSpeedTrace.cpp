/*
 * Registers three named functions with the trace; each looks up its object afresh when called and
 * returns an empty Value if there is none. The two settings blocks ask Current() and not inst(),
 * which could make the settings object and so change the run being traced.
 */
#include "game/core/WorldSpeedTrace.h"

#include "engine/core/Object.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalSettings.h"
#include "game/core/Singleton.h"

namespace game::world_speed {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("worldSpeed", [](engine::World&) -> engine::Value {
        GlobalSettings* settings = Singleton<GlobalSettings>::Current();
        return settings ? engine::Value(settings->speed()) : engine::Value();
    });
    engine::TraceBlocks::Register("worldClock", [](engine::World&) -> engine::Value {
        GlobalSettings* settings = Singleton<GlobalSettings>::Current();
        return settings ? engine::Value(settings->timeModified) : engine::Value();
    });
    engine::TraceBlocks::Register("bloom", [](engine::World&) -> engine::Value {
        // No main camera and a camera without a bloom effect give the same empty value.
        engine::Camera* camera = engine::Camera::main();
        engine::BloomEffect* bloom = camera ? camera->GetComponent<engine::BloomEffect>() : nullptr;
        if (!bloom) return {};
        return engine::Value::Members{{"enabled", bloom->enabled()}, {"threshold", bloom->threshold}};
    });
}

} // namespace game::world_speed
