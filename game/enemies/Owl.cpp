#include "game/enemies/Owl.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/LevelDataFault.h"

namespace game {

BRIMBLE_COMPONENT(Owl);

namespace {

// The engine's bodies take no torque: a stun's torque becomes a turn rate, 36 degrees a second
// per unit, so the push of -10 tumbles the owl one turn a second clockwise.
constexpr float kSpinPerTorque = 36;

} // namespace

void Owl::Describe(engine::Fields<Owl>& f) {
    f.Public("maxSpeed", &Owl::maxSpeed)
        .Public("killSound", &Owl::killSound)
        .Private("stunned", &Owl::stunned_)
        .Private("speed", &Owl::speed_)
        .Private("origGravScale", &Owl::origGravScale)
        .Method("Stun", &Owl::Stun)
        .Method("UnStun", &Owl::UnStun);
}

void Owl::Awake() {
    rBody.Reset(GetComponent<engine::Rigidbody>());
    animator.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (engine::Rigidbody* body = rBody.get()) {
        origGravScale = body->gravityScale;
        Fly();
    } else {
        ReportInert(*this, "no Rigidbody on the object");
    }
}

void Owl::OnEnable() {
    speedListener_.Follow(*this, [this](float s) { ApplySpeed(s); });
}

void Owl::OnDisable() {
    speedListener_.Stop();
}

// Called through the speed listener, which writes an exception line for a failure here.
void Owl::ApplySpeed(float s) {
    speed_ = s;
    if (engine::Animator* a = animator.get()) a->SetFloat("Speed", s);
}

void Owl::Fly() {
    engine::Rigidbody& body = *rBody;
    body.bodyType = engine::BodyType::Dynamic;
    body.gravityScale = 0;
    body.freezeRotation = false; // held level by hand: freezing would also drop a stun's spin
    body.SetAngularVelocity(0);
    transform().SetRotation(0);
}

void Owl::FixedUpdate() {
    engine::Rigidbody* body = rBody.get();
    if (!body || stunned_) return;
    body->SetVelocity({maxSpeed * speed_, 0});
    body->SetAngularVelocity(0);
    if (transform().rotation() != 0) transform().SetRotation(0); // a bump must not tilt it
}

void Owl::OnTriggerEnter(engine::Collider& other) {
    if (stunned_ || !rBody) return;
    engine::Object& o = other.gameObject();
    if (o.CompareTag("EnemyLimiter")) {
        if (lastLimiter_.get() == &o) return;
        lastLimiter_.Reset(&o);
        maxSpeed = -maxSpeed;
        engine::Vec3 s = transform().localScale();
        transform().SetLocalScale({-s.x, s.y, s.z});
    } else if (o.CompareTag("StunEnemy")) {
        Stun();
    }
}

void Owl::Stun() {
    engine::Rigidbody* body = rBody.get();
    if (!body) return;
    if (engine::Animator* a = animator.get()) a->SetBool("Stunned", true);
    stunned_ = true;
    body->gravityScale = origGravScale;
    body->AddForce({0, kStunPush}, engine::ForceMode::Force);
    body->SetAngularVelocity(body->angularVelocity() + kStunTorque * kSpinPerTorque);
    SoundManager::Play(killSound, gameObject(), 1);
}

void Owl::UnStun() {
    if (!rBody) return;
    if (engine::Animator* a = animator.get()) a->SetBool("Stunned", false);
    stunned_ = false;
    lastLimiter_.Reset(); // it may fly back into the marker it met last
    Fly();
}

bool Owl::Use(engine::Object&) {
    Stun();
    return true;
}

bool Owl::UnUse(engine::Object&) {
    UnStun();
    return true;
}

} // namespace game
