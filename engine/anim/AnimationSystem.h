#pragma once
// AnimationSystem: the world service that advances every enabled animator of an active object once
// a frame, in Phase::Animators, by the frame's game time. Made on first use by an animator.
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Animator;

class AnimationSystem : public Service {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    // Animators join when they wake and leave when removed (also while the system is ticking).
    void Add(Animator& animator);
    void Remove(Animator& animator);

    // Advances every animator that is active and enabled by dt seconds of game time.
    void Tick(float dt);

private:
    World& world_;
    int hook_ = 0;
    std::vector<Animator*> animators_; // null where one left during a tick
    bool ticking_ = false;
    bool holes_ = false;
};

} // namespace engine
