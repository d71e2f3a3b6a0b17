#pragma once
// A small level with the character, the inventory and the gold shop (made from its template, with
// the real dialogs), a balance set before the shop is asked anything, and the answers a player
// gives to the confirmation.
#include "InventoryFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"
#include "game/economy/SkinPanel.h"
#include "game/save/Data.h"
#include "game/ui/DialogManager.h"

#include <string>
#include <vector>

namespace shop_test {

struct ShopLevel : inventory_test::InventoryLevel {
    game::PurchaseManager* shop = nullptr;
    game::SkinPanel* panel = nullptr;
    game::DialogManager* dialogs = nullptr;

    explicit ShopLevel(int gold = 0, const std::string& extra = "") : InventoryLevel(extra) {
        game::Data::SetCoinCount(gold);
        shop = game::PurchaseManager::inst();
        panel = t.world().FindObjectOfType<game::SkinPanel>(true);
        dialogs = game::DialogManager::inst();
        t.Frames(2);
    }

    int Gold() const { return game::PurchaseManager::currentCoinValue(); }
    // Answers the open confirmation and lets the purchase finish.
    void Answer(bool ok) {
        if (ok)
            dialogs->OKPressed();
        else
            dialogs->CancelPressed();
        t.Frames(2);
    }
    // The text on the dialog shown now, or "" when none is.
    std::string Showing() const {
        const std::pair<const engine::Ref<engine::Object>*, const engine::Ref<engine::Text>*> shown[] = {
            {&dialogs->confirmationDialog, &dialogs->confirmationDialogText},
            {&dialogs->infoDialog, &dialogs->infoDialogText},
            {&dialogs->errorDialog, &dialogs->errorDialogText}};
        for (auto [dialog, text] : shown)
            if ((*dialog)->activeSelf()) return (*text)->text;
        return "";
    }
    // Closes an information or error dialog.
    void Dismiss() {
        dialogs->OKPressed();
        t.Frames(1);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const game::PurchaseListEntry* offer : shop->ListedOffers()) names.push_back(offer->name);
        return names;
    }
};

} // namespace shop_test
