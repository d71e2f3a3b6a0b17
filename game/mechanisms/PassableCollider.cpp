/*
 * Start measures the floor and finds the player's box; Update then compares heights and calls the
 * virtual ColliderEnable or ColliderDisable, which derived floors override. The threshold in use
 * comes from the collider's present enabled state, so anything else that switches the collider
 * shifts the threshold too. If either collider is missing, Update does nothing.
 */
#include "game/mechanisms/PassableCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace game {

BRIMBLE_COMPONENT(PassableCollider);

void PassableCollider::Describe(engine::Fields<PassableCollider>& f) {
    f.Public("playerDownBound", &PassableCollider::playerDownBound)
        .Public("myUpBound", &PassableCollider::myUpBound)
        .Public("myUpDelta", &PassableCollider::myUpDelta)
        .Private("myCollider", &PassableCollider::myCollider)
        .Private("playerBoxCollider", &PassableCollider::playerBoxCollider)
        .Private("offset", &PassableCollider::offset)
        .Private("k", &PassableCollider::k)
        .Method("ColliderEnable", &PassableCollider::ColliderEnable)
        .Method("ColliderDisable", &PassableCollider::ColliderDisable);
}

void PassableCollider::Start() {
    engine::Object* player = world().FindWithTag("Player");
    playerBoxCollider = player ? player->GetComponent<engine::BoxCollider>() : nullptr;
    myCollider = GetComponent<engine::Collider>();
    if (engine::Collider* mine = myCollider.get()) {
        engine::Bounds b = mine->bounds();
        // A collider centred at y = 2 with height 1 has its top at 2.5; with the object at y =
        // 1.8, myUpDelta becomes 0.7. It is measured once, so a later change of the collider's
        // size does not reach Update.
        myUpBound = b.center().y + b.size().y / 2;
        myUpDelta = myUpBound - transform().position().y;
    } else {
        engine::Log::Info("PassableCollider on \"" + gameObject().path() +
                          "\": no collider on its object; it is not a floor");
    }
    if (!playerBoxCollider)
        engine::Log::Info("PassableCollider on \"" + gameObject().path() +
                          "\": no box collider on an object tagged \"Player\"; the floor stays as it is");
    gameObject().tag = "PassableCollider";
}

bool PassableCollider::solid() const {
    const engine::Collider* mine = myCollider.get();
    return mine && mine->enabled();
}

void PassableCollider::Update() {
    const engine::BoxCollider* player = playerBoxCollider.get();
    if (!player || !myCollider) return;
    engine::Bounds feet = player->bounds();
    playerDownBound = feet.center().y - feet.size().y / 2;
    // k gives the margin its sign. With offset 0.05 and the top at 2.5, a passable floor needs
    // feet at 2.55 or higher to turn solid, while a solid one stays so down to 2.45.
    k = solid() ? -1.0f : 1.0f;
    float top = transform().position().y + myUpDelta;
    // One of the two runs on every update, not only on a change, so overrides must bear being
    // repeated.
    if (playerDownBound - k * offset >= top)
        ColliderEnable();
    else
        ColliderDisable();
}

void PassableCollider::ColliderEnable() {
    if (engine::Collider* mine = myCollider.get()) mine->SetEnabled(true);
}

void PassableCollider::ColliderDisable() {
    if (engine::Collider* mine = myCollider.get()) mine->SetEnabled(false);
}

} // namespace game
