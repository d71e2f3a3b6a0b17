/*
 * Ties a zone's enter and exit events to the player's balloon. Start caches both the balloon and
 * the line, so the events only filter for the player and pass the request on.
 */
#include "game/story/TextStay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/save/Data.h"
#include "game/story/PlayerBaloon.h"
#include "game/story/TextBaloon.h"

namespace game {

BRIMBLE_COMPONENT(TextStay);

void TextStay::Describe(engine::Fields<TextStay>& f) {
    f.Public("baloon", &TextStay::baloon)
        .Public("text", &TextStay::text)
        .Public("myKey", &TextStay::myKey)
        .Public("time", &TextStay::time)
        .Public("oneShot", &TextStay::oneShot);
}

void TextStay::Start() {
    baloon.Reset(PlayerBaloon(world()));
    text = Data::TextOrKey(myKey, &gameObject());
}

void TextStay::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The request is made once per entry: a line dropped here is not tried again until the player
    // comes back in.
    if (TextBaloon* b = baloon.get()) b->ShowText(text, time, false);
}

void TextStay::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (TextBaloon* b = baloon.get()) b->HideText();
}

} // namespace game
