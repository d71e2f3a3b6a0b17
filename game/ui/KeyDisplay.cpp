/*
 * Matches a row of icons to the keys held, where an icon's index is its key type. Holding types 0
 * and 2 of four lights the first and third icons.
 */
#include "game/ui/KeyDisplay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/economy/PlayerInventory.h"

namespace game {

BRIMBLE_COMPONENT(KeyDisplay);

void KeyDisplay::Describe(engine::Fields<KeyDisplay>& f) {
    f.Public("keyIcons", &KeyDisplay::keyIcons).Private("inventory", &KeyDisplay::inventory_);
}

void KeyDisplay::Start() {
    for (size_t type = 0; type < keyIcons.size(); ++type) Show(type, false);
}

void KeyDisplay::Update() {
    if (!inventory_) {
        engine::Object* player = world().FindWithTag("Player");
        if (player) inventory_.Reset(player->GetComponent<PlayerInventory>());
    }
    const PlayerInventory* held = inventory_.get();
    // A null inventory makes every test false, which hides the whole row.
    for (size_t type = 0; type < keyIcons.size(); ++type) Show(type, held && held->HasKey(int(type)));
}

void KeyDisplay::Show(size_t type, bool shown) {
    engine::Object* icon = keyIcons[type].get();
    // Comparing first avoids a SetActive call on each icon in each frame.
    if (icon && icon->activeSelf() != shown) icon->SetActive(shown);
}

} // namespace game
