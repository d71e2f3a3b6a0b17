#pragma once
// Enemy: the walker. It patrols left and right at maxSpeed × the world speed, turns back at walls
// (its ForwardChecker) and at EnemyLimiter markers, and may alternate walking for movingTime with
// standing for waitingTime (0: walk without pause / stand until told), timed on the world clock.
// A stomp (its StunTrigger), a contact with an object tagged "StunEnemy" or a switch's Use stuns
// it for stunTime seconds of the world clock: its harmful child volume (the first direct child
// tagged "Enemy") is hidden meanwhile and the player character is told it was overcome.
//
// Animation parameters: "Moving" (walking), "Stunned", "Speed" (the world speed). The sprite faces
// left at a positive horizontal scale; the walker flips its object to face where it walks.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"
#include "game/core/WorldClock.h"
#include "game/enemies/HasForwardClear.h"
#include "game/player/Stunnable.h"
#include "game/player/Usable.h"

namespace engine {
class Animator;
class Object;
class Rigidbody;
} // namespace engine

namespace game {

class Enemy : public engine::Behaviour, public HasForwardClear, public Usable, public Stunnable {
public:
    float maxSpeed = 0.2f;                   // walking speed at world speed 1, units per second
    float movingTime = 0;                    // seconds of a walking phase; 0 walks without pause
    float waitingTime = 0;                   // seconds of a standing phase; 0 stands until told
    float stunTime = 3;                      // seconds of the world clock a stun lasts
    float currentStateStartTime = 0;         // world-clock time at which the current phase began
    float move = 1;                          // walking direction, 1 or -1
    engine::Ref<engine::Object> killTrigger; // the harmful child volume, found on each activation
    bool stunnable = true;
    engine::AudioClipAsset stunSound;

    static void Describe(engine::Fields<Enemy>& f);

    bool isStunned() const { return isStunned_; }
    float speed() const { return speed_; }
    bool moving() const { return moving_; }
    bool forwardClear() const { return forwardClear_; }

    void Stun(bool shouldJump);
    void UnStun();
    void ChangeDirection() { move = -move; }
    void Flip(); // mirrors the object's horizontal scale

    void SetForwardClear(bool state) override { forwardClear_ = state; }
    bool Use(engine::Object& caller) override;
    bool UnUse(engine::Object& caller) override;
    bool IsStunned() const override { return isStunned_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void ApplySpeed(float s);
    void FindKillTrigger();
    void SetMoving(bool on);

    bool forwardClear_ = true;
    // A marker's turn is kept apart from forwardClear: the forward checker says the way is clear
    // again every frame, which would undo a marker met in a step before the next step turns.
    bool limiterMet_ = false;
    bool isStunned_ = false;
    bool moving_ = true; // mirrors "Moving", so the walker keeps its phase without a controller too
    float speed_ = 1;
    float origGravScale = 1;
    bool killTriggerReported_ = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rBody;
    engine::SpeedListener speedListener_;
    WorldClock clock_;
};

} // namespace game
