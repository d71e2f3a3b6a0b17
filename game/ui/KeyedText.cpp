/*
 * Fills a Text widget once, at creation, either from a named text asset or by treating the
 * widget's own text as a database key. The asset wins when both are given.
 */
#include "game/ui/KeyedText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TextAssets.h"
#include "engine/ui/Graphic.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(KeyedText);

void KeyedText::Describe(engine::Fields<KeyedText>& f) {
    f.Public("textAsset", &KeyedText::textAsset);
}

std::string TextOrKey(const std::string& key, const engine::Object* context) {
    // An empty key comes straight back, without a database lookup.
    if (key.empty()) return key;
    std::optional<std::string> found = Data::GetTextFromDB(key, context);
    // An entry that exists but is empty counts as missing, so the key shows instead of a blank
    // widget.
    return found && !found->empty() ? *found : key;
}

void KeyedText::Awake() {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("KeyedText \"" + gameObject().path() + "\": no Text widget on this object",
                           &gameObject());
        return;
    }
    if (textAsset.empty()) {
        text->text = TextOrKey(text->text, &gameObject());
        return;
    }
    if (!engine::TextAssets::Load(textAsset, text->text))
        engine::Log::Error("KeyedText \"" + gameObject().path() + "\": no text asset \"" + textAsset + "\"",
                           &gameObject());
}

} // namespace game
