#pragma once
// SpeedHandler: slows scenery's animations with the world: it sets the "Speed" float of every
// animation controller on its object and below it to the world speed, and follows each change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"

#include <vector>

namespace engine {
class Animator;
}

namespace game {

class SpeedHandler : public engine::Behaviour {
public:
    float speed = 1; // the speed applied last

    static void Describe(engine::Fields<SpeedHandler>& f);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ApplySpeed(float value);
    void FindAnimators();

    std::vector<engine::Ref<engine::Animator>> animators_; // found when it becomes active
    engine::SpeedListener speedListener_;
};

} // namespace game
