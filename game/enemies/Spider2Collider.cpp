/*
 * Finds the Spider2 on the parent object in Awake and passes it each contact with an object tagged
 * "StunEnemy". Repeated contacts need no filter here, because Stun returns early while the spider
 * is stunned.
 */
#include "game/enemies/Spider2Collider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/enemies/LevelDataFault.h"
#include "game/enemies/Spider2.h"

namespace game {

BRIMBLE_COMPONENT(Spider2Collider);

void Spider2Collider::Describe(engine::Fields<Spider2Collider>& f) {
    f.Private("parentScript", &Spider2Collider::parentScript);
}

void Spider2Collider::Awake() {
    engine::Object* up = transform().parent();
    parentScript.Reset(up ? up->GetComponent<Spider2>() : nullptr);
}

void Spider2Collider::Start() {
    if (!parentScript) ReportInert(*this, "no Spider2 on the parent object");
}

void Spider2Collider::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("StunEnemy")) return;
    // False because this contact is no stomp: the character gets no bounce from it.
    if (Spider2* spider = parentScript.get()) spider->Stun(false);
}

} // namespace game
