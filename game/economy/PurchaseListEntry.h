#pragma once
// PurchaseListEntry: one offer of the gold shop, as the shop template lists it. Offers, prices
// and descriptions are content (assets/templates/PurchaseManager.json); no price is written in
// code.
#include "engine/core/Fields.h"
#include "game/economy/EnumSkins.h"
#include "game/save/InventoryType.h"

#include <string>

namespace game {

struct PurchaseListEntry {
    static constexpr int kUnlimited = -1; // the quantity of unlimited beans

    // The shown name, and the key by which the row is removed once bought for good: the rows
    // that unlimited beans make pointless are named "Beans" and "Beans Overflow", a skin's row
    // bears the skin's name ("Red" for RED; compared ignoring case).
    std::string name;
    InventoryType itemType = InventoryType::None; // None: the offer is a skin
    EnumSkins skin = EnumSkins::WHITE;            // the skin sold, when itemType is None
    int quantity = 1;                             // kUnlimited with Beans: unlimited beans
    int cost = 0;                                 // in gold
    std::string descriptionText;                  // a key of the text database "TextDB"

    bool isSkin() const { return itemType == InventoryType::None; }

    static void Describe(engine::Fields<PurchaseListEntry>& f) {
        f.Public("name", &PurchaseListEntry::name)
            .Public("itemType", &PurchaseListEntry::itemType)
            .Public("skin", &PurchaseListEntry::skin)
            .Public("quantity", &PurchaseListEntry::quantity)
            .Public("cost", &PurchaseListEntry::cost)
            .Public("descriptionText", &PurchaseListEntry::descriptionText);
    }
};

} // namespace game
