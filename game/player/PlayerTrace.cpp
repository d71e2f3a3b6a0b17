#include "game/player/PlayerTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCharacter.h"

namespace game::player {

namespace {

engine::Value PlayerBlock(engine::World& world) {
    engine::Object* o = world.FindWithTag("Player");
    PlayerCharacter* c = o ? o->GetComponent<PlayerCharacter>() : nullptr;
    if (!c) return engine::Value();
    engine::Vec3 p = o->transform().position();
    engine::Vec2 v = c->rBody ? c->rBody->velocity() : engine::Vec2{};
    engine::Value out = engine::Value::Members{};
    out.Set("x", p.x);
    out.Set("y", p.y);
    out.Set("vx", v.x);
    out.Set("vy", v.y);
    out.Set("grounded", c->grounded);
    out.Set("facingRight", c->facingRight);
    out.Set("fat", c->fat);
    out.Set("maxSpeed", c->maxSpeed);
    out.Set("doubleJumped", c->doubleJumped);
    out.Set("cliffHangerState", int64_t(c->cliffHangerState));
    out.Set("lives", int64_t(c->lives));
    out.Set("dead", c->dead);
    return out;
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("player", PlayerBlock);
}

} // namespace game::player
