#include "game/player/PlayerTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCollisions.h"
#include "game/save/Data.h"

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
    out.Set("lives", int64_t(c->lives()));
    out.Set("maxLives", int64_t(c->maxLives));
    out.Set("dead", c->dead);
    out.Set("iddqd", c->iddqd);
    out.Set("shieldUp", c->shieldUp);
    out.Set("skin", c->skin());
    return out;
}

// What the player sees on top of the level: the darkness overlay's opacity (0 while hidden).
engine::Value ScreenBlock(engine::World& world) {
    engine::Object* o = world.FindWithTag("Player");
    PlayerCollisions* contacts = o ? o->GetComponent<PlayerCollisions>() : nullptr;
    if (!contacts) return engine::Value();
    engine::Value out = engine::Value::Members{};
    out.Set("darkness", contacts->darkness());
    return out;
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("player", PlayerBlock);
    engine::TraceBlocks::Register("screen", ScreenBlock);
    // the gold balance as stored
    engine::TraceBlocks::Register("coins",
                                  [](engine::World&) { return engine::Value(Data::GetCoinCount()); });
}

} // namespace game::player
