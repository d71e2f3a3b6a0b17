/*
 * Publishes DisablePanel by name, so that an animation clip can end by deactivating this
 * component's object.
 */
#include "game/story/StoryPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

BRIMBLE_COMPONENT(StoryPanel);

void StoryPanel::Describe(engine::Fields<StoryPanel>& f) {
    f.Method("DisablePanel", &StoryPanel::DisablePanel);
}

void StoryPanel::DisablePanel() {
    gameObject().SetActive(false);
}

} // namespace game
