#pragma once
// Spider2: a spider that goes down and up on its thread between minY and the height it starts at
// (maxY), resting downTime at the bottom and upTime at the top (0: stays there), at maxSpeed × the
// world speed, timed on the world clock. Stunned (Spider2Collider meets an object tagged
// "StunEnemy"), it flees up at double speed with its harm switched off and its stars shown, and
// stays stunned at the top for stunnedTime before resting there again.
//
// The moving part is a child holding the animation controller and the physics body; the child
// "whiteLine" is the thread, redrawn every frame from where it starts (its anchor) to the moving
// part. Animation parameters: "Moving", "Stunned" (set once the spider is stunned at the top),
// "Speed".
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"
#include "game/core/WorldClock.h"
#include "game/player/Stunnable.h"

#include <limits>

namespace engine {
class Animator;
class BoxCollider;
class Object;
class Rigidbody;
} // namespace engine

namespace game {

class Spider2 : public engine::Behaviour, public Stunnable {
public:
    float upTime = 0;   // seconds resting at the top; 0 stays there
    float downTime = 0; // seconds resting at the bottom; 0 stays there
    // The lowest height of the moving part; a spider without one stays inert. Lowered to the
    // start height if it lies above it.
    float minY = std::numeric_limits<float>::quiet_NaN();
    float maxY = 0;     // the highest height: where the moving part starts
    float maxSpeed = 3; // vertical speed at world speed 1, units per second
    float move = -1;    // 1 going (or resting) up, -1 going (or resting) down
    bool stunnable = true;
    float stunnedTime = 2; // seconds of the world clock stunned at the top
    engine::AudioClipAsset stunSound;
    engine::Ref<engine::BoxCollider> killTrigger; // the harmful volume
    engine::Ref<engine::Object> stunStars;        // shown while stunned
    float currentStateStartTime = 0;              // world-clock time at which the current phase began

    static void Describe(engine::Fields<Spider2>& f);

    bool isStunned() const { return isStunned_; }
    bool moving() const { return moving_; }
    bool stunnedAtTop() const { return stunnedAtTop_; }
    float speed() const { return speed_; }
    engine::Rigidbody* movingPart() const;

    void Stun(bool shouldJump);
    void UnStun();
    bool IsStunned() const override { return isStunned_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ApplySpeed(float s);
    void SetMoving(bool on);
    void SetStunnedAtTop(bool on);
    void PutAt(float height);
    void StopAt(float height);
    void DrawThread();

    bool isStunned_ = false;
    bool moving_ = true;        // mirrors "Moving"
    bool stunnedAtTop_ = false; // mirrors "Stunned"
    bool inert_ = false;
    float speed_ = 1;
    float whiteLineOrigScale = 1;
    engine::Vec2 whiteLineInitialPos;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rBody;
    engine::Ref<engine::Object> whiteLine;
    engine::SpeedListener speedListener_;
    WorldClock clock_;
};

} // namespace game
