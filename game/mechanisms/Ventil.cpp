/*
 * Runs one turn of the switch as a sequence guarded by flags. UseObject sets working_ and used_
 * before it starts callClicked, which flips the picture, waits, uses the targets and may peek;
 * working_ is cleared at the very end. The sprites are derived from `state` and redrawn on
 * enabling, on start and on each turn.
 */
#include "game/mechanisms/Ventil.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/SwitchPeek.h"
#include "game/mechanisms/SwitchSprites.h"

namespace game {

BRIMBLE_COMPONENT(Ventil);

void Ventil::Describe(engine::Fields<Ventil>& f) {
    f.Public("clickSound", &Ventil::clickSound)
        .Public("state", &Ventil::state)
        .Public("spriteEnabled", &Ventil::spriteEnabled)
        .Public("spriteDisabled", &Ventil::spriteDisabled)
        .Public("usableObject", &Ventil::usableObject)
        .Public("objectsArray", &Ventil::objectsArray)
        .Public("useOnce", &Ventil::useOnce)
        .Public("timeDelay", &Ventil::timeDelay)
        .Public("clearOneWay", &Ventil::clearOneWay)
        .Public("peek", &Ventil::peek)
        .Public("peekTarget", &Ventil::peekTarget)
        .Public("peekDuration", &Ventil::peekDuration)
        .Private("working", &Ventil::working_)
        .Private("used", &Ventil::used_);
}

void Ventil::OnEnable() {
    RefreshSprites();
}

void Ventil::Start() {
    RefreshSprites();
    inert_ = !CheckHasTargets(gameObject(), "Ventil", usableObject, objectsArray);
}

void Ventil::UseObject(engine::Object&) {
    // used_ is never cleared in this class, so with useOnce it refuses every later use, even if
    // the component is enabled again.
    if (working_ || inert_ || (useOnce && used_)) return;
    // Set before the sequence starts, so a second use can't begin another turn during the delay.
    working_ = true;
    used_ = true;
    StartSequence(callClicked());
}

engine::Sequence Ventil::callClicked() {
    state = !state;
    RefreshSprites();
    if (clickSound) SoundManager::Play(clickSound, gameObject(), 1);
    co_await engine::WaitSeconds(timeDelay);

    if (useOnce) SetEnabled(false);
    // Comes after the delay: with timeDelay 1 the sprite and click change at once, and the targets
    // move a second later.
    UseTargets(gameObject(), usableObject, objectsArray, TargetLookup::Root, clearOneWay);
    if (peek) {
        co_await SwitchPeek::Run(world(), PeekPoint(peekTarget, usableObject, objectsArray), peekDuration);
    }
    // Reached only once the peek is over, so the switch refuses use through the delay and the
    // camera's whole flight.
    working_ = false;
}

engine::Sequence Ventil::DisableForTime() {
    co_await engine::NextFrame();
}

void Ventil::RefreshSprites() {
    ShowStateSprite(state, spriteEnabled, spriteDisabled);
}

} // namespace game
