#pragma once
// A small level with the character and the inventory (made from its template, counts from a fresh
// save store), for the inventory's tests.
#include "../player/PlayerFixture.h"
#include "engine/core/Object.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerInventory.h"

#include <string>

namespace inventory_test {

struct InventoryLevel : player_test::PlayerLevel {
    game::InventoryManager* inventory = nullptr;
    game::PlayerInventory* carried = nullptr;

    explicit InventoryLevel(const std::string& extra = "") : PlayerLevel(extra) {
        inventory = game::InventoryManager::inst();
        carried = pc->GetComponent<game::PlayerInventory>();
        Settle();
    }
    int Count(game::InventoryType type) const { return inventory->GetInventoryCount(type); }
};

} // namespace inventory_test
