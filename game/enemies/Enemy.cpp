/*
 * Drives a walking enemy from two loops that share a few flags. Update runs the phase clock that
 * switches between walking, standing and stunned, and FixedUpdate turns those flags into velocity,
 * turns and flips. A marker contact only sets a flag, so the turn waits for the next physics step,
 * while a stunning contact takes effect at once. The speed listener feeds one factor into walking,
 * gravity and animation.
 */
#include "game/enemies/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/LevelDataFault.h"
#include "game/enemies/StunReport.h"

namespace game {

BRIMBLE_COMPONENT(Enemy);

void Enemy::Describe(engine::Fields<Enemy>& f) {
    f.Public("maxSpeed", &Enemy::maxSpeed)
        .Public("movingTime", &Enemy::movingTime)
        .Public("waitingTime", &Enemy::waitingTime)
        .Public("stunTime", &Enemy::stunTime)
        .Public("currentStateStartTime", &Enemy::currentStateStartTime)
        .Public("move", &Enemy::move)
        .Public("killTrigger", &Enemy::killTrigger)
        .Public("stunnable", &Enemy::stunnable)
        .Public("stunSound", &Enemy::stunSound)
        .Private("forwardClear", &Enemy::forwardClear_)
        .Private("isStunned", &Enemy::isStunned_)
        .Private("moving", &Enemy::moving_)
        .Private("speed", &Enemy::speed_)
        .Private("origGravScale", &Enemy::origGravScale)
        .Method("Stun", &Enemy::Stun)
        .Method("UnStun", &Enemy::UnStun)
        .Method("ChangeDirection", &Enemy::ChangeDirection)
        .Method("Flip", &Enemy::Flip);
}

void Enemy::Awake() {
    // The gravity scale is read here, before ApplySpeed can change it, because it is the base for
    // every later scaling.
    rBody.Reset(GetComponent<engine::Rigidbody>());
    if (engine::Rigidbody* body = rBody.get())
        origGravScale = body->gravityScale;
    else
        ReportInert(*this, "no Rigidbody on the object");
    animator.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    // Comes after the animator lookup, so that "Moving" reaches the controller as well as the
    // flag.
    SetMoving(true);
    currentStateStartTime = clock_.now();
}

void Enemy::OnEnable() {
    FindKillTrigger();
    speedListener_.Follow(*this, [this](float s) { ApplySpeed(s); });
}

void Enemy::Start() {
    // Searched again so that the report below judges the children as they are now.
    FindKillTrigger();
    if (!killTrigger && !killTriggerReported_) {
        killTriggerReported_ = true; // a walker that cannot harm is worth one line, not one per activation
        ReportInert(*this, "no direct child tagged \"Enemy\" to harm with");
    }
}

void Enemy::OnDisable() {
    speedListener_.Stop();
}

void Enemy::FindKillTrigger() {
    // Emptied first, so a search without a match leaves no reference to a child found earlier.
    killTrigger.Reset();
    for (engine::Object* child : transform().children())
        if (child->CompareTag("Enemy")) {
            killTrigger.Reset(child);
            return;
        }
}

// Called through the speed listener, which writes an exception line for a failure here.
void Enemy::ApplySpeed(float s) {
    // Gravity is scaled from the original value, so changes do not pile up: with a base of 2,
    // speeds of 0.5 and then 1 give 1 and then 2. The walking velocity follows at the next
    // FixedUpdate, which reads speed_.
    speed_ = s;
    if (engine::Animator* a = animator.get()) a->SetFloat("Speed", s);
    if (engine::Rigidbody* body = rBody.get()) body->gravityScale = origGravScale * s;
}

void Enemy::SetMoving(bool on) {
    moving_ = on;
    if (engine::Animator* a = animator.get()) a->SetBool("Moving", on);
}

void Enemy::Flip() {
    engine::Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

void Enemy::FixedUpdate() {
    engine::Rigidbody* body = rBody.get();
    if (!body) return;
    // without a controller there are no phases: the walker just walks
    if (!animator || (moving_ && !isStunned_)) {
        // A wall and a marker met before the same step make one turn, not two that cancel out.
        // Both flags are reset so that the next step does not turn back again.
        if (!forwardClear_ || limiterMet_) {
            ChangeDirection();
            forwardClear_ = true;
            limiterMet_ = false;
        }
        // The vertical velocity is passed through, so falling goes on undisturbed. At maxSpeed
        // 0.2, move -1 and world speed 0.5 the horizontal part is -0.1.
        body->SetVelocity({move * maxSpeed * speed_, body->velocity().y});
        float facing = transform().localScale().x; // the art faces left at a positive scale
        // Flips only on a mismatch: move 1 at scale 1 flips to -1, and the next step finds them in
        // agreement.
        if ((move > 0 && facing > 0) || (move < 0 && facing < 0)) Flip();
    } else if (body->bodyType == engine::BodyType::Kinematic) {
        // Forces do not slow a kinematic body, so it would glide on at its last velocity while
        // standing or stunned.
        body->SetVelocity({0, 0});
    }
}

void Enemy::Update() {
    if (!animator || !rBody) return;
    float now = clock_.now();
    float inPhase = now - currentStateStartTime;
    // The stun is tested first because it shares the start time with the walking phases. UnStun
    // restarts that time, so a 2 s walk interrupted after 1.5 s runs its full 2 s again.
    if (isStunned_) {
        if (inPhase >= stunTime) UnStun();
    } else if (movingTime > 0 && moving_) {
        if (inPhase >= movingTime) {
            SetMoving(false);
            currentStateStartTime = now;
        }
    } else if (waitingTime > 0 && !moving_) {
        if (inPhase >= waitingTime) {
            SetMoving(true);
            currentStateStartTime = now;
        }
    }
}

// Contacts of every volume on the walker's body arrive here (its head, its harm, its forward
// checker), so a marker met by any of them turns it.
void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (!rBody) return;
    engine::Object& o = other.gameObject();
    if (o.CompareTag("EnemyLimiter"))
        limiterMet_ = true;
    else if (o.CompareTag("StunEnemy"))
        Stun(false);
}

void Enemy::OnCollisionEnter(engine::Collision& collision) {
    if (rBody && collision.gameObject().CompareTag("EnemyLimiter")) limiterMet_ = true;
}

void Enemy::Stun(bool shouldJump) {
    // A second stun during the first is ignored and does not lengthen it.
    if (!stunnable || isStunned_) return;
    isStunned_ = true;
    if (engine::Animator* a = animator.get()) a->SetBool("Stunned", true);
    SoundManager::Play(stunSound, gameObject(), 1);
    currentStateStartTime = clock_.now();
    if (engine::Object* harm = killTrigger.get()) {
        harm->SetActive(false);
        // a stomp may brush the harmful volume in the same step as the head: that touch is
        // overcome too
        ReportOvercome(*harm, false);
    }
    // Only this report passes shouldJump on; the one for the harmful child gives false, so one
    // stomp does not ask for two jumps.
    ReportOvercome(gameObject(), shouldJump);
}

void Enemy::UnStun() {
    // Without this test, a call on a walker that is not stunned would restart its current phase.
    if (!isStunned_) return;
    if (engine::Object* harm = killTrigger.get()) harm->SetActive(true);
    currentStateStartTime = clock_.now();
    isStunned_ = false;
    if (engine::Animator* a = animator.get()) a->SetBool("Stunned", false);
}

// Returns true even when Stun ignores the call, as for a walker that cannot be stunned.
bool Enemy::Use(engine::Object&) {
    Stun(false);
    return true;
}

bool Enemy::UnUse(engine::Object&) {
    UnStun();
    return false;
}

} // namespace game
