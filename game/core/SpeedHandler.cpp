#include "game/core/SpeedHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

BRIMBLE_COMPONENT(SpeedHandler);

void SpeedHandler::Describe(engine::Fields<SpeedHandler>& f) {
    f.Public("speed", &SpeedHandler::speed);
}

// The animators are gathered when the handler becomes active, so following a change of speed
// (every frame of an ease) allocates nothing.
void SpeedHandler::FindAnimators() {
    std::vector<engine::Animator*> found;
    gameObject().GetComponentsInChildren(found, true);
    animators_.clear();
    for (engine::Animator* a : found) animators_.emplace_back(a);
}

void SpeedHandler::OnEnable() {
    FindAnimators();
    speedListener_.Follow(*this, [this](float value) { ApplySpeed(value); });
}

void SpeedHandler::Start() {
    FindAnimators(); // children added after activation are followed too
    speedListener_.Reapply();
}

void SpeedHandler::OnDisable() {
    speedListener_.Stop();
}

// Called through the speed listener, which writes an exception line for a failure here.
void SpeedHandler::ApplySpeed(float value) {
    speed = value;
    for (auto& ref : animators_)
        if (engine::Animator* a = ref.get()) a->SetFloat("Speed", value);
}

} // namespace game
