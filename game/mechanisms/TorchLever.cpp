/*
 * Turns a jump action into calls on the lever's targets. Start decides once whether there is
 * anything to work; UseObject then fires the animation and starts UseTheObject, which plays the
 * sound, uses the targets and awaits the peek last.
 */
#include "game/mechanisms/TorchLever.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/SwitchPeek.h"

namespace game {

BRIMBLE_COMPONENT(TorchLever);

void TorchLever::Describe(engine::Fields<TorchLever>& f) {
    f.Public("usableObject", &TorchLever::usableObject)
        .Public("objectsArray", &TorchLever::objectsArray)
        .Public("sound", &TorchLever::sound)
        .Public("peek", &TorchLever::peek)
        .Public("peekTarget", &TorchLever::peekTarget)
        .Public("peekDuration", &TorchLever::peekDuration);
}

void TorchLever::Start() {
    inert_ = !CheckHasTargets(gameObject(), "TorchLever", usableObject, objectsArray);
}

void TorchLever::UseObject(engine::Object&) {
    if (inert_) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Pokreni");
    StartSequence(UseTheObject());
}

engine::Sequence TorchLever::UseTheObject() {
    SoundManager::Play(sound, gameObject(), 1);
    // The targets receive the lever's own object as their caller, not the character.
    UseTargets(gameObject(), usableObject, objectsArray, TargetLookup::Root);
    if (!peek) co_return;
    // An unset peekTarget falls back to the first target, so the peek needs no extra setup.
    co_await SwitchPeek::Run(world(), PeekPoint(peekTarget, usableObject, objectsArray), peekDuration);
}

engine::Sequence TorchLever::DisableForTime() {
    co_await engine::NextFrame();
}

} // namespace game
