/*
 * Awake reads the key from the Text beside it and overwrites it with the line found; without a
 * Text it logs an error and stops.
 */
#include "game/core/KeyedText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(KeyedText);

void KeyedText::Awake() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("KeyedText needs a Text on the same object", &gameObject());
        return;
    }
    text->text = Data::TextOrKey(text->text, &gameObject());
}

} // namespace game
