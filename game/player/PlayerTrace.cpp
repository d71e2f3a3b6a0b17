#include "game/player/PlayerTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/headless/TraceFields.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCollisions.h"
#include "game/save/Data.h"

namespace game::player {

namespace {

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
    // position and velocity, then these fields of PlayerCharacter under their own names, then the skin
    engine::TraceFields fields("player", "PlayerCharacter",
                               {"grounded", "facingRight", "fat", "maxSpeed", "doubleJumped",
                                "cliffHangerState", "lives", "maxLives", "dead", "iddqd", "shieldUp"});
    engine::TraceBlocks::Register("player", [fields](engine::World& world) -> engine::Value {
        engine::Object* o = world.FindWithTag("Player");
        PlayerCharacter* c = o ? o->GetComponent<PlayerCharacter>() : nullptr;
        if (!c) return engine::Value();
        engine::Vec3 p = o->transform().position();
        engine::Vec2 v = c->rBody ? c->rBody->velocity() : engine::Vec2{};
        engine::Value out = engine::Value::Members{{"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}};
        fields.AddTo(c, out);
        out.Set("skin", c->skin());
        return out;
    });
    engine::TraceBlocks::Register("screen", ScreenBlock);
    // the gold balance as stored
    engine::TraceBlocks::Register("coins",
                                  [](engine::World&) { return engine::Value(Data::GetCoinCount()); });
}

} // namespace game::player
