/*
 * Writes a caption's text a single time, on waking: it first settles which string on its own
 * object to fill, then looks up myKey and assigns through that pointer.
 */
#include "game/story/StoryCaption.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "game/save/Data.h"
#include "game/story/StoryFault.h"

namespace game {

BRIMBLE_COMPONENT(StoryCaption);

void StoryCaption::Describe(engine::Fields<StoryCaption>& f) {
    f.Public("myKey", &StoryCaption::myKey);
}

void StoryCaption::Awake() {
    std::string* target = nullptr;
    // An object that carries both kinds has its TextMesh filled, not its Text.
    if (auto* mesh = gameObject().GetComponent<engine::TextMesh>())
        target = &mesh->text;
    else if (auto* widget = gameObject().GetComponent<engine::Text>())
        target = &widget->text;
    if (!target) {
        ReportStoryFault("StoryCaption", gameObject(),
                         "no TextMesh or Text to put the text of \"" + myKey + "\" in");
        return;
    }
    *target = Data::TextOrKey(myKey, &gameObject());
}

} // namespace game
