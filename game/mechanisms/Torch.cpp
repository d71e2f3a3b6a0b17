/*
 * Flips a torch between lit and out on each use, firing the matching animator trigger. For a
 * light-bringer, UseObject first compares `state` with the animation's current state and calls the
 * player's darkness sequences only when the two agree. The flip comes last, so an ignored use
 * changes nothing.
 */
#include "game/mechanisms/Torch.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/player/PlayerCollisions.h"

namespace game {

BRIMBLE_COMPONENT(Torch);

namespace {
void Fire(engine::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}
} // namespace

void Torch::Describe(engine::Fields<Torch>& f) {
    f.Public("state", &Torch::state).Public("isLightBringer", &Torch::isLightBringer);
}

void Torch::Start() {
    auto* animator = GetComponent<engine::Animator>();
    if (state == TorchState::Off) Fire(animator, "Ugasi");
    // A light-bringer starts put out whatever its state says: it waits in the dark to be lit.
    if (isLightBringer) Fire(animator, "Ugasi");
}

void Torch::UseObject(engine::Object&) {
    auto* animator = GetComponent<engine::Animator>();
    if (isLightBringer) {
        engine::AnimatorStateInfo current =
            animator ? animator->GetCurrentState(0) : engine::AnimatorStateInfo{};
        PlayerCollisions* collisions = nullptr;
        if (engine::Object* player = world().FindWithTag("Player"))
            collisions = player->GetComponent<PlayerCollisions>();
        // `state` changes as soon as the trigger is fired, while the animation needs time to
        // follow. Just after lighting, `state` is On but layer 0 is not yet in "Gori", so a second
        // use ends in the return below.
        if (state == TorchState::Off && current.IsName("Ugasen")) {
            if (collisions) collisions->StartTurnDarkOff();
        } else if (state == TorchState::On && current.IsName("Gori")) {
            if (collisions) collisions->StartTurnDarkOn();
        } else {
            return; // between states: the use is ignored
        }
    }
    // A plain torch comes straight here and flips even in the middle of its animation.
    if (state == TorchState::Off) {
        Fire(animator, "Upali");
        state = TorchState::On;
    } else {
        Fire(animator, "Ugasi");
        state = TorchState::Off;
    }
}

// There is no refusal window to keep, so the sequence only lets one frame pass.
engine::Sequence Torch::DisableForTime() {
    co_await engine::NextFrame();
}

} // namespace game
