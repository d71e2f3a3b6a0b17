/*
 * Registers a callback that gathers the item counts, the selection and the carried pick-ups and
 * keys into one value for the headless trace. It only reads the game's state.
 */
#include "game/economy/InventoryTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/headless/TraceFields.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerInventory.h"

namespace game::inventory {

void RegisterTraceBlocks() {
    // the eight counts by item name and the selected item, then these fields of the character's
    // PlayerInventory under their own names, then the key types held
    engine::TraceFields carriedFields("inventory", "PlayerInventory",
                                      {"numApples", "numMuffins", "numSoups"});
    // The field list is captured by copy because the callback is kept after this function, and its
    // local variable, are gone.
    engine::TraceBlocks::Register("inventory", [carriedFields](engine::World& world) -> engine::Value {
        // Current is used and not inst, so tracing cannot bring a manager into being and change
        // the run it records.
        InventoryManager* manager = InventoryManager::Current();
        engine::Object* player = world.FindWithTag("Player");
        PlayerInventory* carried = player ? player->GetComponent<PlayerInventory>() : nullptr;
        // The block is empty only when both sources are absent. With just the character's
        // inventory present, the item counts read 0 and the selection "None".
        if (!manager && !carried) return engine::Value();
        engine::Value out = engine::Value::Members{};
        for (int t = 1; t < InventoryManager::kTypeCount; ++t) {
            InventoryType type = InventoryType(t);
            out.Set(InventoryTypeName(type), int64_t(manager ? manager->GetInventoryCount(type) : 0));
        }
        out.Set("selected", InventoryTypeName(manager ? manager->GetSelectedItem() : InventoryType::None));
        carriedFields.AddTo(carried, out);
        engine::Value keys = engine::Value::Array{};
        // Keys appear in the order they were added with duplicates kept, so two entries of type 2
        // give 2, 2.
        if (carried)
            for (const KeyEntry& k : carried->keys) keys.AsArray().emplace_back(int64_t(k.keyType));
        out.Set("keys", keys);
        return out;
    });
}

} // namespace game::inventory
