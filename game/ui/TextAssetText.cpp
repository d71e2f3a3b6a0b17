/*
 * Fills the Text widget on its own object from the text asset named in textAsset, once, when the
 * component awakes. A later change to textAsset is not picked up.
 */
#include "game/ui/TextAssetText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TextAssets.h"
#include "engine/ui/Graphic.h"

namespace game {

BRIMBLE_COMPONENT(TextAssetText);

void TextAssetText::Describe(engine::Fields<TextAssetText>& f) {
    f.Public("textAsset", &TextAssetText::textAsset);
}

void TextAssetText::Awake() {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("TextAssetText \"" + gameObject().path() + "\": no Text widget on this object",
                           &gameObject());
        return;
    }
    // Loaded into a local first, so the widget's string is replaced only after Load has reported
    // success.
    std::string loaded;
    if (engine::TextAssets::Load(textAsset, loaded))
        text->text = std::move(loaded);
    else
        engine::Log::Error("TextAssetText \"" + gameObject().path() + "\": no text asset \"" + textAsset +
                               "\"",
                           &gameObject());
}

} // namespace game
