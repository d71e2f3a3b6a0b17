#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(Phase::Animators, [this] { Tick(world_.clock().deltaTime); });
}

AnimationSystem::~AnimationSystem() {
    world_.RemoveHook(hook_);
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (ticking_) {
        *it = nullptr; // the tick walks the list by index; it is compacted afterwards
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::Tick(float dt) {
    ticking_ = true;
    // animators made by an event during this tick start on the next frame
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->Advance(dt);
    ticking_ = false;
    if (holes_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        holes_ = false;
    }
}

} // namespace engine
