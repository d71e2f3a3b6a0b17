/*
 * Takes one drop from hanging to falling: UnPause triggers the forming animation, and
 * FinishedAnimation makes the parent's body dynamic so that gravity acts on it. Meanwhile the
 * speed listener, followed only while the component is enabled, scales both gravity and animation.
 * The body type is the only record of whether the drop has been let go.
 */
#include "game/hazards/DropBorn.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

BRIMBLE_COMPONENT(DropBorn);

void DropBorn::Describe(engine::Fields<DropBorn>& f) {
    f.Private("animator", &DropBorn::animator)
        .Private("rBody", &DropBorn::rBody)
        .Private("origGravScale", &DropBorn::origGravScale)
        .Private("gravityTaken", &DropBorn::gravityTaken)
        .Private("speed", &DropBorn::speed)
        .Method("UnPause", &DropBorn::UnPause)
        .Method("FinishedAnimation", &DropBorn::FinishedAnimation)
        .Method("UpdateSpeed", &DropBorn::UpdateSpeed);
}

// A copy is made from a drop whose body already carries the world speed in its gravity scale, so
// only the first drop reads the scale from its body.
void DropBorn::Awake() {
    animator.Reset(GetComponent<engine::Animator>());
    engine::Object* parent = transform().parent();
    rBody.Reset(parent ? parent->GetComponent<engine::Rigidbody>() : nullptr);
    if (!rBody) {
        engine::Log::Info("DropBorn on \"" + gameObject().path() +
                          "\": no Rigidbody on the parent object; the drop never falls");
        return;
    }
    // The flag and the scale belong together: a copy that arrives with the flag set keeps the
    // scale it was given. Reading the body again would take an already slowed value as the base,
    // and the slow-down would be applied twice.
    if (!gravityTaken) {
        origGravScale = rBody->gravityScale;
        gravityTaken = true;
    }
}

void DropBorn::OnEnable() {
    speedListener_.Follow(*this, [this](float s) { UpdateSpeed(s); });
}

void DropBorn::OnDisable() {
    speedListener_.Stop();
}

void DropBorn::UpdateSpeed(float newSpeed) {
    speed = newSpeed;
    // Computed from the stored base and not from the current scale, so repeated changes do not add
    // up: a base of 2 gives 1 at speed 0.5 and 2 again at speed 1.
    if (engine::Rigidbody* body = rBody.get()) body->gravityScale = origGravScale * newSpeed;
    if (engine::Animator* a = animator.get()) a->SetFloat("Speed", newSpeed);
}

void DropBorn::UnPause() {
    // Looks the Animator up again if it is still empty, so the call does not depend on Awake
    // having filled it.
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
    if (engine::Animator* a = animator.get()) a->SetTrigger("Start");
}

void DropBorn::FinishedAnimation() {
    if (engine::Rigidbody* body = rBody.get()) body->bodyType = engine::BodyType::Dynamic;
}

bool DropBorn::Falling() const {
    const engine::Rigidbody* body = rBody.get();
    return body && body->bodyType == engine::BodyType::Dynamic;
}

} // namespace game
