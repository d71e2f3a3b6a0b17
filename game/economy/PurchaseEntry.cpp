/*
 * Fills a row's widgets from an offer and later turns that offer into a purchase request. Init
 * copies the offer into myEntry, and BuyItem takes type, quantity and cost from that copy, not
 * from the texts on screen. Widgets that are not set are skipped.
 */
#include "game/economy/PurchaseEntry.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"
#include "game/economy/ShopText.h"

namespace game {

BRIMBLE_COMPONENT(PurchaseEntry);

void PurchaseEntry::Describe(engine::Fields<PurchaseEntry>& f) {
    f.Public("textItemName", &PurchaseEntry::textItemName)
        .Public("imageItem", &PurchaseEntry::imageItem)
        .Public("textItemCost", &PurchaseEntry::textItemCost)
        .Public("textItemQuantity", &PurchaseEntry::textItemQuantity)
        .Public("itemDescription", &PurchaseEntry::itemDescription)
        .Public("myEntry", &PurchaseEntry::myEntry)
        .Method("BuyItem", &PurchaseEntry::BuyItem);
}

void PurchaseEntry::Init(const PurchaseListEntry& entry, const std::string& image, const std::string&) {
    myEntry = entry;
    if (engine::Text* t = textItemName.get()) t->text = entry.name;
    if (engine::Text* t = textItemCost.get()) t->text = std::to_string(entry.cost);
    if (engine::Image* i = imageItem.get()) i->sprite = image;
    if (engine::Text* t = itemDescription.get())
        t->text = entry.descriptionText.empty() ? std::string()
                                                : ShopText(entry.descriptionText, {}, &gameObject());
    // A count appears only where it tells the player something: quantity 5 shows "x5", while 1,
    // unlimited (-1) and a skin leave the text empty.
    bool counted = !entry.isSkin() && entry.quantity != 1 && entry.quantity != PurchaseListEntry::kUnlimited;
    if (engine::Text* t = textItemQuantity.get())
        t->text = counted ? "x" + std::to_string(entry.quantity) : "";
}

void PurchaseEntry::BuyItem() {
    PurchaseManager* shop = PurchaseManager::inst();
    if (!shop) return;
    if (myEntry.isSkin())
        shop->BuyItem(myEntry.skin, myEntry.cost);
    else
        shop->BuyItem(myEntry.itemType, myEntry.quantity, myEntry.cost);
}

// The label's text comes first, so a row is matched by what it displays; the stored name serves
// only when no label is set.
const std::string& PurchaseEntry::shownName() const {
    if (engine::Text* t = textItemName.get()) return t->text;
    return myEntry.name;
}

} // namespace game
