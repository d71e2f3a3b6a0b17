#pragma once
// PurchaseEntry: one row of the gold shop's list, showing one offer; its buy button asks the
// shop to sell it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/PurchaseListEntry.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class PurchaseEntry : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textItemName;
    engine::Ref<engine::Image> imageItem;
    engine::Ref<engine::Text> textItemCost;
    engine::Ref<engine::Text> textItemQuantity;
    engine::Ref<engine::Text> itemDescription;
    PurchaseListEntry myEntry; // the offer shown

    // Shows entry with the picture image (a sprite name); itemDesc is not used: the description
    // is the offer's own.
    void Init(const PurchaseListEntry& entry, const std::string& image, const std::string& itemDesc = {});
    // Bound to the row's buy button.
    void BuyItem();
    // The name shown.
    const std::string& shownName() const;

    static void Describe(engine::Fields<PurchaseEntry>& f);
};

} // namespace game
