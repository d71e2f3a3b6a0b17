/*
 * Registers a callback that reports each daily offer of the scene's purchase panel to the headless
 * trace, pairing what the panel works out with the text in the save store.
 */
#include "game/economy/OffersTrace.h"

#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/economy/SpecialItemPurchaser.h"
#include "game/save/Data.h"
#include "game/save/SaveStore.h"

namespace game::offers {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("offers", [](engine::World& world) -> engine::Value {
        // only a panel of the scene: the trace never makes the bare one
        SpecialItemPurchaser* panel = world.FindObjectOfType<SpecialItemPurchaser>();
        if (!panel) return engine::Value();
        engine::Value out = engine::Value::Members{};
        // Indexed by the offer's numeric value below, so the names must stay in the order of the
        // Offer enumerators.
        static constexpr const char* kNames[] = {"soup", "muffin", "apple"};
        for (SpecialItemPurchaser::Offer offer : SpecialItemPurchaser::kOffers) {
            engine::Value o = engine::Value::Members{};
            o.Set("open", panel->IsOpen(offer));
            o.Set("price", int64_t(panel->Price(offer)));
            o.Set("status", panel->StatusShown(offer));
            // The saved text is passed on as it is, unparsed, so it can be compared with the open
            // state and status the panel derives.
            o.Set("stored", Data::Store().prefs.GetString(SpecialItemPurchaser::StoredKey(offer)));
            out.Set(kNames[int(offer)], std::move(o));
        }
        return out;
    });
}

} // namespace game::offers
