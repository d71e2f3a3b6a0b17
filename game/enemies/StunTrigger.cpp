/*
 * Stuns the walker when a falling player character enters the zone. The walker is looked up
 * through FindParent both in Start, which logs if there is none, and at each contact.
 */
#include "game/enemies/StunTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LevelDataFault.h"
#include "game/player/PlayerCharacter.h"

namespace game {

BRIMBLE_COMPONENT(StunTrigger);

void StunTrigger::Describe(engine::Fields<StunTrigger>& f) {
    f.Public("parent", &StunTrigger::parent);
}

// A reference that is already set wins over the parent object. A walker found on the parent is
// stored in the field, and while none is found each call searches again.
Enemy* StunTrigger::FindParent() {
    if (Enemy* e = parent.get()) return e;
    engine::Object* up = transform().parent();
    Enemy* e = up ? up->GetComponent<Enemy>() : nullptr;
    parent.Reset(e);
    return e;
}

void StunTrigger::Start() {
    if (!FindParent() && !reported_) {
        reported_ = true;
        ReportInert(*this, "no Enemy in \"parent\" or on the parent object");
    }
}

void StunTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.gameObject();
    if (!o.CompareTag("Player")) return;
    const PlayerCharacter* character = o.GetComponent<PlayerCharacter>();
    Enemy* enemy = FindParent();
    if (!character || !enemy || !character->IsFalling() || enemy->isStunned()) return;
    // True asks for the bounce that goes with a stomp.
    enemy->Stun(true);
}

} // namespace game
