/*
 * Registers a callback that builds a snapshot of the shop whenever the trace runs it. It reaches
 * the shop through Current, so tracing does not create one, and it gives an empty value when there
 * is none.
 */
#include "game/economy/ShopTrace.h"

#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/headless/TraceFields.h"
#include "game/economy/PurchaseManager.h"
#include "game/economy/SkinPanel.h"
#include "game/save/Data.h"

namespace game::shop {

void RegisterTraceBlocks() {
    engine::TraceFields answer("shop", "PurchaseManager", {"ok", "cancel"});
    // answer is captured by copy because the local is gone once this function returns.
    engine::TraceBlocks::Register("shop", [answer](engine::World& world) -> engine::Value {
        PurchaseManager* shop = PurchaseManager::Current();
        if (!shop) return engine::Value();
        engine::Value out = engine::Value::Members{};
        engine::Value offers = engine::Value::Array{};
        for (const PurchaseListEntry* offer : shop->ListedOffers())
            offers.AsArray().emplace_back(offer->name);
        out.Set("offers", offers);
        answer.AddTo(shop, out);
        out.Set("balance", PurchaseManager::currentCoinValue());
        out.Set("shown", shop->purchaseScreenShown());
        // The skin fields appear only when a panel is found. The skin on display may be a locked
        // one, so it can differ from the stored selection.
        if (SkinPanel* panel = world.FindObjectOfType<SkinPanel>(true)) {
            out.Set("showingSkin", SkinName(panel->showingSkin));
            out.Set("selectedSkin", SkinName(EnumSkins(Data::GetSelectedSkin())));
            out.Set("skinLocked", panel->lockShown());
        }
        return out;
    });
}

} // namespace game::shop
