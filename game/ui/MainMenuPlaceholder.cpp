/*
 * Registers Play by name so that the scene's button can reach it, and does nothing on a press
 * while there is no scene manager.
 */
#include "game/ui/MainMenuPlaceholder.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/BrimbleSceneManager.h"

namespace game {

BRIMBLE_COMPONENT(MainMenuPlaceholder);

void MainMenuPlaceholder::Describe(engine::Fields<MainMenuPlaceholder>& f) {
    f.Method("Play", &MainMenuPlaceholder::Play);
}

void MainMenuPlaceholder::Play() {
    if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->LoadLevel(1);
}

} // namespace game
