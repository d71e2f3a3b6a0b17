/*
 * Collects presses from MultiButton in pressedButtons and judges them only when there are as many
 * as in buttons. The press that completes the count leads to Solved or ResetSequence within the
 * same ButtonPressed call. ResetSequence calls back into the pressed buttons and empties the list
 * for another try.
 */
#include "game/mechanisms/MultiButtonUse.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/mechanisms/MultiButton.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/player/PlayerCollisions.h"
#include "game/player/Usable.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(MultiButtonUse);

void MultiButtonUse::Describe(engine::Fields<MultiButtonUse>& f) {
    f.Public("buttons", &MultiButtonUse::buttons)
        .Public("checkOrder", &MultiButtonUse::checkOrder)
        .Public("turnDarkOn", &MultiButtonUse::turnDarkOn)
        .Private("pressedButtons", &MultiButtonUse::pressedButtons)
        .Method("ResetSequence", &MultiButtonUse::ResetSequence);
}

void MultiButtonUse::Start() {
    pressedButtons.clear();
    inert_ = buttons.empty();
    if (inert_)
        engine::Log::Info("MultiButtonUse: " + Where(gameObject()) +
                          ": the set has no buttons; it does nothing");
}

void MultiButtonUse::ButtonPressed(engine::Object& button) {
    if (inert_) return;
    engine::Ref<engine::Object> ref(button);
    // A button already in the list is ignored, so pressing one of three buttons twice still counts
    // as one press.
    if (std::find(pressedButtons.begin(), pressedButtons.end(), ref) != pressedButtons.end()) return;
    pressedButtons.push_back(ref);
    // Tested for equality, so a button from outside the set that reports after the solution makes
    // the list 4 against 3 and still sets nothing off.
    if (pressedButtons.size() != buttons.size()) return;
    if (CheckSequence())
        Solved();
    else
        ResetSequence();
}

bool MultiButtonUse::CheckSequence() const {
    // This method is public and may be called with a part-filled list; the loop below needs equal
    // lengths to index both.
    if (pressedButtons.size() != buttons.size()) return false;
    if (!checkOrder) return true;
    // For buttons A, B, C pressed as A, C, B the loop fails at index 1. A wrong first press
    // therefore shows only after the last one.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (pressedButtons[i].get() != buttons[i].get()) return false;
    return true;
}

void MultiButtonUse::ResetSequence() {
    for (const auto& b : pressedButtons)
        if (engine::Object* o = b.get())
            if (auto* button = o->GetComponent<MultiButton>()) button->ResetButton();
    // Cleared after the loop, which still needs the entries to find the buttons to relight.
    pressedButtons.clear();
}

void MultiButtonUse::Solved() {
    // The list stays full, so further presses are ignored: the set acts once.
    if (Usable* usable = FindUsable(gameObject(), TargetLookup::TargetAndChildren))
        usable->Use(gameObject());
    else
        engine::Log::Info("MultiButtonUse: " + Where(gameObject()) + ": nothing usable on the set, skipped");
    // The darkening does not depend on a Usable having been found above.
    if (!turnDarkOn) return;
    if (engine::Object* player = world().FindWithTag("Player"))
        if (auto* collisions = player->GetComponent<PlayerCollisions>()) collisions->StartTurnDarkOn();
}

} // namespace game
