/*
 * Reports harm to the character that touches the water. The entering collider's own object must be
 * tagged "Player", while the PlayerCharacter may sit on it or higher up.
 */
#include "game/hazards/Water.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerCharacter.h"

namespace game {

BRIMBLE_COMPONENT(Water);

void Water::Describe(engine::Fields<Water>& f) {
    f.Public("player", &Water::player);
}

void Water::OnTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.gameObject();
    if (!o.CompareTag("Player")) return;
    PlayerCharacter* c = o.GetComponentInParent<PlayerCharacter>();
    if (!c) return;
    player.Reset(c);
    // The water's own object is handed over as the source of the harm.
    c->ShouldDie(gameObject());
}

} // namespace game
