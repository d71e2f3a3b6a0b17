/*
 * Keeps a count of blocking colliders inside the volume and turns it into calls on the
 * HasForwardClear that Start finds on the parent object. An entering blocker sends false at once,
 * while Update sends true on each frame that finds the count at zero. Without that parent
 * component, nothing is counted or sent.
 */
#include "game/enemies/ForwardChecker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/HasForwardClear.h"
#include "game/enemies/LevelDataFault.h"

namespace game {

BRIMBLE_COMPONENT(ForwardChecker);

void ForwardChecker::Describe(engine::Fields<ForwardChecker>& f) {
    f.Public("numEntered", &ForwardChecker::numEntered);
}

void ForwardChecker::Start() {
    engine::Object* up = transform().parent();
    character.Reset(up ? up->GetComponent<HasForwardClear>() : nullptr);
    if (!character) ReportInert(*this, "no walker on the parent object to report to");
}

// The player is recognised by the tag of the root object, so a collider on a child of the
// character counts as the player too. The other tags are read from the collider's own object.
bool ForwardChecker::Blocks(const engine::Collider& other) {
    if (other.isTrigger) return false;
    const engine::Object& o = other.gameObject();
    const engine::Object* root = o.transform().root();
    if (root && root->CompareTag("Player")) return false;
    return !o.CompareTag("IgnoreForwardCheck") && !o.CompareTag("Enemy") && !o.CompareTag("PassableCollider");
}

void ForwardChecker::OnTriggerEnter(engine::Collider& other) {
    HasForwardClear* owner = character.get();
    if (!owner || !Blocks(other)) return;
    owner->SetForwardClear(false);
    ++numEntered;
}

// Must apply the same test as OnTriggerEnter so that each counted entry is taken back once. If a
// collider's tag or isTrigger changed while it was inside, the count would not return to zero.
void ForwardChecker::OnTriggerExit(engine::Collider& other) {
    if (character && Blocks(other)) --numEntered;
}

void ForwardChecker::OnCollisionEnter(engine::Collision& collision) {
    HasForwardClear* owner = character.get();
    // This contact is not counted, so it holds only until the next Update that finds numEntered at
    // 0.
    if (owner && collision.gameObject().CompareTag("EnemyLimiter")) owner->SetForwardClear(false);
}

void ForwardChecker::Update() {
    if (numEntered == 0)
        if (HasForwardClear* owner = character.get()) owner->SetForwardClear(true);
}

} // namespace game
