/*
 * Passes a press on to the button's set and shows the outcome through animator triggers. UseObject
 * calls ButtonPressed on the set, and the set may call ResetButton on this same button before that
 * call returns.
 */
#include "game/mechanisms/MultiButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/mechanisms/MultiButtonUse.h"

namespace game {

BRIMBLE_COMPONENT(MultiButton);

void MultiButton::Describe(engine::Fields<MultiButton>& f) {
    f.Public("buttonUse", &MultiButton::buttonUse).Method("ResetButton", &MultiButton::ResetButton);
}

void MultiButton::UseObject(engine::Object&) {
    // Set before the set is told: a wrong last press brings ResetButton at once, which must find
    // "Ugasi" already set in order to clear it.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Ugasi");
    engine::Object* setObject = buttonUse.get();
    if (!setObject) return;
    // Searching from the root lets buttonUse name any object in the set's hierarchy.
    engine::Object* root = setObject->transform().root();
    if (auto* set = (root ? root : setObject)->GetComponentInChildren<MultiButtonUse>())
        set->ButtonPressed(gameObject());
}

engine::Sequence MultiButton::DisableForTime() {
    co_await engine::NextFrame();
}

void MultiButton::ResetButton() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // A second press while out leaves "Ugasi" waiting; dropped, it cannot put the button out again.
    animator->ResetTrigger("Ugasi");
    animator->SetTrigger("Upali");
}

} // namespace game
