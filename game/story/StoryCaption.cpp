#include "game/story/StoryCaption.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/story/StoryFault.h"
#include "game/story/StoryText.h"

namespace game {

BRIMBLE_COMPONENT(StoryCaption);

void StoryCaption::Describe(engine::Fields<StoryCaption>& f) {
    f.Public("myKey", &StoryCaption::myKey);
}

void StoryCaption::Awake() {
    auto* text = gameObject().GetComponent<engine::TextMesh>();
    if (!text) {
        ReportStoryFault("StoryCaption", gameObject(), "no TextMesh to put the text of \"" + myKey + "\" in");
        return;
    }
    text->text = StoryText(myKey, gameObject());
}

} // namespace game
