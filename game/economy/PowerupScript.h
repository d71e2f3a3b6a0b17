#pragma once
// PowerupScript: a power-up lying in a level (tagged "Powerup"). The character's contact hands it
// to the inventory, which uses or stores `count` items of `myType` (InventoryManager::PickedUpPowerup).
#include "engine/core/Component.h"
#include "game/save/InventoryType.h"

namespace game {

class PowerupScript : public engine::Behaviour {
public:
    InventoryType myType = InventoryType::None;
    int count = 1;

    static void Describe(engine::Fields<PowerupScript>& f);
};

} // namespace game
