#pragma once
// WallSpike: spikes that come out of a wall and go back in on a fixed rhythm of the world clock:
// after `startPause` they stay in for `retractedTime`, out for `extendedTime`, and so on. The
// animator on the object shows it (bool "extend"); whether the spikes hurt is the business of the
// harm volume its clips switch on and off (tag "Kill"). A start delay per spike lets neighbours
// run out of step. The clips play at the world speed ("Speed"). A character standing still in
// front of the spikes has a sleeping body, which begins no contact with blades that appear: coming
// out, the spikes wake whatever bodies their harm volume will reach.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class WallSpike : public engine::Behaviour {
public:
    float extendedTime = 2;      // world-clock seconds out
    float retractedTime = 2;     // world-clock seconds in
    float startPause = 1;        // world-clock seconds before the rhythm starts
    float currentStateStart = 0; // world-clock time the current phase (or the start delay) began

    void UpdateSpeed(float newSpeed);
    // The spikes are out ("extend" of the animator); false without an animator.
    bool Extended() const;

    static void Describe(engine::Fields<WallSpike>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void WakeWhatTheBladesReach();

    bool inStartPause = true;
    engine::Ref<engine::Animator> animator;
    float speed = 1;                     // the world speed applied last
    engine::Ref<engine::Collider> harm_; // the first collider tagged "Kill" on or below the object
    engine::SpeedListener speedListener_;
};

} // namespace game
