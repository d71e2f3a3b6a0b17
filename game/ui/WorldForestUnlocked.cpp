/*
 * Opens and closes one panel through two operations that are also bound by name. Each sets a fixed
 * state instead of flipping it, so repeated calls are harmless, and without a panel both do
 * nothing.
 */
#include "game/ui/WorldForestUnlocked.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

BRIMBLE_COMPONENT(WorldForestUnlocked);

void WorldForestUnlocked::Describe(engine::Fields<WorldForestUnlocked>& f) {
    f.Public("NewUnlockedPanel", &WorldForestUnlocked::NewUnlockedPanel)
        .Method("OpenNewUnlockedPanel", &WorldForestUnlocked::OpenNewUnlockedPanel)
        .Method("CloseNewUnlockedPanel", &WorldForestUnlocked::CloseNewUnlockedPanel);
}

void WorldForestUnlocked::OpenNewUnlockedPanel() {
    if (engine::Object* panel = NewUnlockedPanel.get()) panel->SetActive(true);
}

void WorldForestUnlocked::CloseNewUnlockedPanel() {
    if (engine::Object* panel = NewUnlockedPanel.get()) panel->SetActive(false);
}

} // namespace game
