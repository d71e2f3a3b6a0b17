/*
 * Lets the smoke leave the character for a puff and rejoin it afterwards, by changing its parent
 * while its place in the world is kept.
 */
#include "game/player/JumpSmoke.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/player/PlayerCharacter.h"

namespace game {

void JumpSmoke::Describe(engine::Fields<JumpSmoke>& f) {
    f.Public("offsetToPlayer", &JumpSmoke::offsetToPlayer)
        .Public("player", &JumpSmoke::player)
        .Method("DetachFromPlayer", &JumpSmoke::DetachFromPlayer)
        .Method("GetBackToPlayer", &JumpSmoke::GetBackToPlayer);
}

void JumpSmoke::DetachFromPlayer() {
    transform().SetParent(nullptr, true);
}

void JumpSmoke::GetBackToPlayer() {
    PlayerCharacter* p = player.get();
    if (!p) {
        engine::Log::Error("JumpSmoke on \"" + gameObject().path() + "\": field \"player\" is not set",
                           &gameObject());
        return;
    }
    // The offset is added in world space before parenting, so the character's mirrored x scale
    // does not flip it.
    transform().SetPosition(p->transform().position() + offsetToPlayer);
    transform().SetParent(&p->gameObject(), true);
}

BRIMBLE_COMPONENT(JumpSmoke);

} // namespace game
