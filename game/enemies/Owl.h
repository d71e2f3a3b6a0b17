#pragma once
// Owl: a flyer that crosses the level horizontally at maxSpeed × the world speed (the sign of
// maxSpeed is its direction) and turns back at EnemyLimiter markers. Stunned (a "StunEnemy"
// contact, or a switch's Use), it is knocked up and falls tumbling under gravity; a switch's
// UnUse sets it flying level again from wherever it is. Every stun pushes it again.
//
// The flying owl is a weightless dynamic body held level by hand, not a kinematic one with its
// rotation frozen: kinematic bodies do not meet the static markers. Stunned, its gravity scale is
// the one the body started with and it turns freely. Animation parameters: "Stunned", "Speed".
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"
#include "game/player/Stunnable.h"
#include "game/player/Usable.h"

namespace engine {
class Animator;
class Object;
class Rigidbody;
} // namespace engine

namespace game {

class Owl : public engine::Behaviour, public Usable, public Stunnable {
public:
    float maxSpeed = 1.3f; // flying speed at world speed 1; its sign is the direction
    engine::AudioClipAsset killSound;

    static constexpr float kStunPush = 500;   // the upward force of a stun
    static constexpr float kStunTorque = -10; // its spin (clockwise)

    static void Describe(engine::Fields<Owl>& f);

    bool stunned() const { return stunned_; }
    float speed() const { return speed_; }

    void Stun();
    void UnStun();
    bool Use(engine::Object& caller) override;
    bool UnUse(engine::Object& caller) override;
    bool IsStunned() const override { return stunned_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ApplySpeed(float s);
    void Fly();

    bool stunned_ = false;
    float speed_ = 1;
    float origGravScale = 1;
    // The marker it turned at last: each of its volumes meets a marker, and only the first turns it.
    engine::Ref<engine::Object> lastLimiter_;
    engine::Ref<engine::Rigidbody> rBody;
    engine::Ref<engine::Animator> animator;
    engine::SpeedListener speedListener_;
};

} // namespace game
