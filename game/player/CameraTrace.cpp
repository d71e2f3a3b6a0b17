#include "game/player/CameraTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/player/FollowTarget.h"

namespace game::camera {

namespace {

engine::Value CameraBlock(engine::World& world) {
    engine::Object* o = world.FindWithTag("MainCamera");
    if (!o) return engine::Value();
    engine::Vec3 p = o->transform().position();
    engine::Value out = engine::Value::Members{};
    out.Set("x", p.x);
    out.Set("y", p.y);
    out.Set("z", p.z);
    FollowTarget* follow = o->GetComponent<FollowTarget>();
    out.Set("offset", follow ? engine::FieldCodec<engine::Vec3>::Write(follow->offset) : engine::Value());
    return out;
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("camera", CameraBlock);
}

} // namespace game::camera
