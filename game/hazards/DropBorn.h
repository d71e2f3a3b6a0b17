#pragma once
// DropBorn: one drop of a dripping ceiling, on the drop's visible child; the falling body is its
// parent. The drop hangs (a kinematic body) while its forming animation plays (trigger "Start"),
// and the animation's last event lets it fall. Its gravity and its clips follow the world speed,
// so in slow motion it falls at the world's pace.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine

namespace game {

class DropBorn : public engine::Behaviour {
public:
    // Starts the forming animation.
    void UnPause();
    // The forming animation's end: the drop starts to fall.
    void FinishedAnimation();
    void UpdateSpeed(float newSpeed);
    // The drop has been let go.
    bool Falling() const;

    static void Describe(engine::Fields<DropBorn>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rBody; // the parent's
    float origGravScale = 1;              // the body's gravity scale when the first drop was made
    bool gravityTaken = false;            // copies of a drop keep their original's origGravScale
    float speed = 1;                      // the world speed applied last
    engine::SpeedListener speedListener_;
};

} // namespace game
