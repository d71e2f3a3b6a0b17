#include "game/player/PlayerTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/headless/TraceFields.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCharacter.h"

namespace game::player {

void RegisterTraceBlocks() {
    // position and velocity, then these fields of PlayerCharacter under their own names
    engine::TraceFields fields(
        "player", "PlayerCharacter",
        {"grounded", "facingRight", "fat", "maxSpeed", "doubleJumped", "cliffHangerState", "lives", "dead"});
    engine::TraceBlocks::Register("player", [fields](engine::World& world) -> engine::Value {
        engine::Object* o = world.FindWithTag("Player");
        PlayerCharacter* c = o ? o->GetComponent<PlayerCharacter>() : nullptr;
        if (!c) return engine::Value();
        engine::Vec3 p = o->transform().position();
        engine::Vec2 v = c->rBody ? c->rBody->velocity() : engine::Vec2{};
        engine::Value out = engine::Value::Members{{"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}};
        fields.AddTo(c, out);
        return out;
    });
}

} // namespace game::player
