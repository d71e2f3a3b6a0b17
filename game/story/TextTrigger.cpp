/*
 * Sends a cached line to the player's balloon when the player is in the zone. Enter and stay
 * events meet in Speak, which filters by tag and, if asked, by fatness before it shows the line;
 * an event turned down by these filters leaves the zone in place.
 */
#include "game/story/TextTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerCharacter.h"
#include "game/save/Data.h"
#include "game/story/PlayerBaloon.h"
#include "game/story/TextBaloon.h"

namespace game {

BRIMBLE_COMPONENT(TextTrigger);

void TextTrigger::Describe(engine::Fields<TextTrigger>& f) {
    f.Public("baloon", &TextTrigger::baloon)
        .Public("myKey", &TextTrigger::myKey)
        .Public("time", &TextTrigger::time)
        .Public("oneShot", &TextTrigger::oneShot)
        .Public("triggerOnFat", &TextTrigger::triggerOnFat)
        .Public("text", &TextTrigger::text);
}

void TextTrigger::Start() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    baloon.Reset(PlayerBaloon(world()));
    text = Data::TextOrKey(myKey, &gameObject());
}

void TextTrigger::OnTriggerEnter(engine::Collider& other) {
    Speak(other);
}

void TextTrigger::OnTriggerStay(engine::Collider& other) {
    // only a fat trigger waits inside for the character to grow fat
    if (triggerOnFat) Speak(other);
}

void TextTrigger::Speak(const engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (triggerOnFat) {
        const auto* character = other.gameObject().GetComponent<PlayerCharacter>();
        if (!character || !character->GetFat()) return;
    }
    // With triggerOnFat on and oneShot off, stay events keep asking; the balloon drops them while
    // the line is up and can take the next one once its time has run out.
    if (TextBaloon* b = baloon.get()) b->ShowText(text, time, false);
    // Removal does not depend on the balloon having taken the line.
    if (oneShot) world().Destroy(gameObject());
}

} // namespace game
