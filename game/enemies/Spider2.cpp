/*
 * Drives the moving part as a small state machine: FixedUpdate moves the body and ends a trip at
 * either limit, and Update times the rests and starts the next trip. The two share moving_, move
 * and currentStateStartTime, which is reset at each change of phase. Stun overrides the cycle with
 * an upward trip, FixedUpdate turns its arrival into stunnedAtTop_, and Update then calls UnStun
 * when the time is up. Awake must find the parts before Start checks them, and a failed check sets
 * inert_, which blocks movement, timing and stuns.
 */
#include "game/enemies/Spider2.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/LevelDataFault.h"
#include "game/enemies/StunReport.h"

#include <cmath>

namespace game {

BRIMBLE_COMPONENT(Spider2);

void Spider2::Describe(engine::Fields<Spider2>& f) {
    f.Public("upTime", &Spider2::upTime)
        .Public("downTime", &Spider2::downTime)
        .Public("minY", &Spider2::minY)
        .Public("stunnable", &Spider2::stunnable)
        .Public("stunSound", &Spider2::stunSound)
        .Public("killTrigger", &Spider2::killTrigger)
        .Public("stunStars", &Spider2::stunStars)
        .Public("currentStateStartTime", &Spider2::currentStateStartTime)
        .Private("maxY", &Spider2::maxY)
        .Private("maxSpeed", &Spider2::maxSpeed)
        .Private("move", &Spider2::move)
        .Private("stunnedTime", &Spider2::stunnedTime)
        .Private("isStunned", &Spider2::isStunned_)
        .Private("moving", &Spider2::moving_)
        .Private("speed", &Spider2::speed_)
        .Method("Stun", &Spider2::Stun)
        .Method("UnStun", &Spider2::UnStun);
}

engine::Rigidbody* Spider2::movingPart() const {
    return rBody.get();
}

void Spider2::Awake() {
    // The first child with an Animator at or below it is taken as the moving part. Its Rigidbody
    // must sit on the same object as that Animator, and later children are not looked at.
    for (engine::Object* child : transform().children())
        if (auto* a = child->GetComponentInChildren<engine::Animator>(true)) {
            animator.Reset(a);
            rBody.Reset(a->GetComponent<engine::Rigidbody>());
            break;
        }
    whiteLine.Reset(transform().Find("whiteLine"));
    currentStateStartTime = clock_.now();
}

void Spider2::OnEnable() {
    speedListener_.Follow(*this, [this](float s) { ApplySpeed(s); });
}

void Spider2::OnDisable() {
    speedListener_.Stop();
}

void Spider2::Start() {
    // The first fault that applies is the one reported. The NaN test has to come before the fmin
    // below, which would return the start height for a NaN and so hide the missing value.
    const char* fault = !animator          ? "no child with an Animator (the moving part)"
                        : !rBody           ? "no Rigidbody beside the moving part's Animator"
                        : !killTrigger     ? "no \"killTrigger\" to harm with"
                        : std::isnan(minY) ? "no \"minY\": it has no height to go down to"
                                           : nullptr;
    if (fault) {
        inert_ = true;
        ReportInert(*this, fault);
        return;
    }
    float start = rBody->transform().position().y;
    // With a start height of 5, a minY of 7 becomes 5, while a minY of 1 stays 1. This keeps minY
    // from ever lying above maxY.
    minY = std::fmin(minY, start);
    maxY = start; // the top of the travel is where the spider starts
    if (engine::Object* line = whiteLine.get()) {
        whiteLineOrigScale = line->transform().localScale().y;
        engine::Vec3 p = line->transform().position();
        whiteLineInitialPos = {p.x, p.y};
    }
    SetMoving(true);
}

// Called through the speed listener, which writes an exception line for a failure here.
void Spider2::ApplySpeed(float s) {
    speed_ = s;
    if (engine::Animator* a = animator.get()) a->SetFloat("Speed", s);
}

void Spider2::SetMoving(bool on) {
    moving_ = on;
    if (engine::Animator* a = animator.get()) a->SetBool("Moving", on);
}

void Spider2::SetStunnedAtTop(bool on) {
    stunnedAtTop_ = on;
    if (engine::Animator* a = animator.get()) a->SetBool("Stunned", on);
}

// Changes the height alone and keeps x and z. The caller must have made sure that rBody is set.
void Spider2::PutAt(float height) {
    engine::Transform& part = rBody->transform();
    engine::Vec3 p = part.position();
    part.SetPosition({p.x, height, p.z});
}

void Spider2::StopAt(float height) {
    // The part is put exactly on the limit because FixedUpdate compares strictly: at the limit
    // itself it counts as inside the range, so the next trip can set a velocity instead of
    // stopping again at once.
    PutAt(height);
    SetMoving(false);
    currentStateStartTime = clock_.now();
}

void Spider2::FixedUpdate() {
    engine::Rigidbody* body = rBody.get();
    if (inert_ || !body) return;
    if (moving_) {
        float y = body->transform().position().y;
        if (y < minY && isStunned_) {
            // stunned in the very step it overshot the bottom: back on its line, it still flees
            PutAt(minY);
        } else if (y < minY) {
            StopAt(minY);
        } else if (y > maxY) {
            // StopAt restarts the phase time just after this, so stunnedTime is measured from the
            // arrival at the top and not from the moment of the stun.
            if (isStunned_) SetStunnedAtTop(true);
            StopAt(maxY);
        } else {
            // Going down at maxSpeed 3 and world speed 0.5 gives -1 * 3 * 0.5 = -1.5 units per
            // second. The return skips the zeroing of the velocity below.
            body->SetVelocity({body->velocity().x, move * maxSpeed * speed_});
            return;
        }
    }
    // Reached while resting and in a step that put the part back on a limit. A kinematic body
    // keeps its last velocity, so without this it would drift on from where it was placed.
    if (body->bodyType == engine::BodyType::Kinematic) body->SetVelocity({0, 0});
}

void Spider2::Update() {
    if (inert_ || !rBody) return;
    float now = clock_.now();
    float rested = now - currentStateStartTime;
    if (stunnedAtTop_) {
        if (rested >= stunnedTime) UnStun();
    } else if (!moving_) {
        // At rest, move still holds the direction of the trip that ended: 1 means at the top, -1
        // at the bottom. A rest time of 0 fails the test, so the spider stays there until a stun
        // moves it.
        if (move == 1 && upTime > 0) {
            if (rested >= upTime) {
                SetMoving(true);
                move = -1;
                currentStateStartTime = now;
            }
        } else if (move == -1 && downTime > 0) {
            if (rested >= downTime) {
                SetMoving(true);
                move = 1;
                currentStateStartTime = now;
            }
        }
    }
    DrawThread();
}

// The thread's own right axis runs from its anchor to the moving part; its sprite is one unit long.
void Spider2::DrawThread() {
    engine::Object* line = whiteLine.get();
    if (!line) return;
    engine::Vec3 part = rBody->transform().position();
    // With the anchor at (0, 5) and the part at (0, 1), d is (0, -4): the thread is centred at (0,
    // 3), turned to -90 degrees and scaled to 4 times whiteLineOrigScale.
    engine::Vec2 from = whiteLineInitialPos, to{part.x, part.y};
    engine::Vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    engine::Transform& t = line->transform();
    t.SetPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, 0});
    t.SetRotation(std::atan2(d.y, d.x) / engine::kDegToRad);
    t.SetLocalScale({length * whiteLineOrigScale, 1, 1});
}

void Spider2::Stun(bool shouldJump) {
    // Ignoring a stun during a stun keeps the speed from being doubled twice, since UnStun halves
    // it only once.
    if (!stunnable || isStunned_ || inert_) return;
    isStunned_ = true;
    SoundManager::Play(stunSound, gameObject(), 1);
    // Also lifts a resting spider off its stop. One already at the top moves just past maxY, and
    // FixedUpdate then puts it back and begins the stunned wait.
    SetMoving(true);
    move = 1;
    maxSpeed *= 2; // it flees
    if (engine::Object* stars = stunStars.get()) stars->SetActive(true);
    if (engine::BoxCollider* harm = killTrigger.get()) harm->SetEnabled(false);
    ReportOvercome(gameObject(), shouldJump);
}

void Spider2::UnStun() {
    // Does nothing during the flight upward. The speed is therefore halved only after a stun has
    // doubled it, for example 3 to 6 and back to 3.
    if (!stunnedAtTop_) return;
    if (engine::BoxCollider* harm = killTrigger.get()) harm->SetEnabled(true);
    SetStunnedAtTop(false);
    // The rest at the top starts anew here, so a spider with upTime 1 waits one more second after
    // its stun before going down.
    currentStateStartTime = clock_.now();
    if (engine::Object* stars = stunStars.get()) stars->SetActive(false);
    maxSpeed /= 2;
    isStunned_ = false;
}

} // namespace game
