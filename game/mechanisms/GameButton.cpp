/*
 * Runs each press as one timed sequence, from the flip of `state` to the rearming wait. The
 * trigger callback decides whether a press counts; `working_` blocks others until the sequence
 * ends, while `inert_` and a spent `useOnce` block them beyond that.
 */
#include "game/mechanisms/GameButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/SwitchPeek.h"
#include "game/mechanisms/SwitchSprites.h"

namespace game {

BRIMBLE_COMPONENT(GameButton);

void GameButton::Describe(engine::Fields<GameButton>& f) {
    f.Public("clickSound", &GameButton::clickSound)
        .Public("state", &GameButton::state)
        .Public("spriteEnabled", &GameButton::spriteEnabled)
        .Public("spriteDisabled", &GameButton::spriteDisabled)
        .Public("usableObject", &GameButton::usableObject)
        .Public("objectsArray", &GameButton::objectsArray)
        .Public("useOnce", &GameButton::useOnce)
        .Public("alreadyUsed", &GameButton::alreadyUsed)
        .Public("timeDelay", &GameButton::timeDelay)
        .Public("clearOneWay", &GameButton::clearOneWay)
        .Public("peek", &GameButton::peek)
        .Public("peekTarget", &GameButton::peekTarget)
        .Public("peekDuration", &GameButton::peekDuration)
        .Private("working", &GameButton::working_);
}

void GameButton::OnEnable() {
    RefreshSprites();
}

void GameButton::Start() {
    // Discards any value set in the level data, so a checkpoint's value lasts only if it is
    // restored after Start.
    alreadyUsed = false;
    RefreshSprites();
    inert_ = !CheckHasTargets(gameObject(), "GameButton", usableObject, objectsArray);
}

void GameButton::OnTriggerEnter(engine::Collider& other) {
    if (working_ || inert_ || !enabled()) return;
    const engine::Object& o = other.gameObject();
    if (!o.CompareTag("Player") && !o.CompareTag("Enemy")) return;
    if (useOnce && alreadyUsed) return;
    StartSequence(callClicked());
}

engine::Sequence GameButton::callClicked() {
    // Raised before the first wait, so another collider entering during the delay finds the button
    // busy.
    working_ = true;
    state = !state;
    RefreshSprites();
    SoundManager::Play(clickSound, gameObject(), 1);
    co_await engine::WaitSeconds(timeDelay);

    // Marked when the targets are used, not at the press; `working_` covers the delay in between.
    if (useOnce) alreadyUsed = true;
    if (engine::Object* o = usableObject.get()) UseTheObject(*o);
    // Runs after `usableObject`, in list order and skipping empty entries. An object given in both
    // places is used twice.
    for (const auto& entry : objectsArray)
        if (engine::Object* o = entry.get()) UseTheObject(*o);

    if (peek) {
        co_await SwitchPeek::Run(world(), PeekPoint(peekTarget, usableObject, objectsArray), peekDuration);
    }
    // Without a peek, a `timeDelay` of 0.5 makes the button ready again about 0.7 seconds after
    // the press.
    co_await engine::WaitSeconds(kRearmSeconds);
    working_ = false;
}

void GameButton::UseTheObject(engine::Object& target) {
    UseTarget(gameObject(), target, TargetLookup::TargetThenRoot, clearOneWay);
}

void GameButton::RefreshSprites() {
    ShowStateSprite(state, spriteEnabled, spriteDisabled);
}

} // namespace game
