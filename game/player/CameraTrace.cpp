/*
 * Adds the camera's position and follow offset to the headless trace; the callback looks the
 * camera up anew on every call, so it holds no object between calls.
 */
#include "game/player/CameraTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/headless/TraceFields.h"
#include "game/player/FollowTarget.h"

namespace game::camera {

void RegisterTraceBlocks() {
    engine::TraceFields followFields("camera", "FollowTarget", {"offset"}); // the current offset
    // followFields is captured by copy, so the callback stays valid after this function returns.
    engine::TraceBlocks::Register("camera", [followFields](engine::World& world) -> engine::Value {
        engine::Object* o = world.FindWithTag("MainCamera");
        if (!o) return engine::Value();
        engine::Vec3 p = o->transform().position();
        engine::Value out = engine::Value::Members{{"x", p.x}, {"y", p.y}, {"z", p.z}};
        followFields.AddTo(o->GetComponent<FollowTarget>(), out);
        return out;
    });
}

} // namespace game::camera
