/*
 * Switches one panel object on and off for the buttons bound to its two methods. Each method sets
 * the state outright instead of toggling it, so a repeated press changes nothing, and with no
 * panel set both do nothing.
 */
#include "game/ui/ItemDescriptionManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

BRIMBLE_COMPONENT(ItemDescriptionManager);

void ItemDescriptionManager::Describe(engine::Fields<ItemDescriptionManager>& f) {
    f.Public("itemDescriptionPanelGO", &ItemDescriptionManager::itemDescriptionPanelGO)
        .Method("OpenItemDescriptionPanel", &ItemDescriptionManager::OpenItemDescriptionPanel)
        .Method("CloseItemDescriptionPanel", &ItemDescriptionManager::CloseItemDescriptionPanel);
}

void ItemDescriptionManager::OpenItemDescriptionPanel() {
    if (engine::Object* panel = itemDescriptionPanelGO.get()) panel->SetActive(true);
}

void ItemDescriptionManager::CloseItemDescriptionPanel() {
    if (engine::Object* panel = itemDescriptionPanelGO.get()) panel->SetActive(false);
}

} // namespace game
