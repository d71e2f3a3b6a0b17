#include "game/economy/InventoryTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerInventory.h"

namespace game::inventory {

namespace {

engine::Value InventoryBlock(engine::World& world) {
    InventoryManager* manager = InventoryManager::Current();
    engine::Object* player = world.FindWithTag("Player");
    PlayerInventory* carried = player ? player->GetComponent<PlayerInventory>() : nullptr;
    if (!manager && !carried) return engine::Value();
    engine::Value out = engine::Value::Members{};
    for (int t = 1; t < InventoryManager::kTypeCount; ++t)
        out.Set(InventoryTypeName(InventoryType(t)),
                int64_t(manager ? manager->GetInventoryCount(InventoryType(t)) : 0));
    out.Set("selected", InventoryTypeName(manager ? manager->GetSelectedItem() : InventoryType::None));
    out.Set("numApples", int64_t(carried ? carried->numApples : 0));
    out.Set("numMuffins", int64_t(carried ? carried->numMuffins : 0));
    out.Set("numSoups", int64_t(carried ? carried->numSoups : 0));
    engine::Value keys = engine::Value::Array{};
    if (carried)
        for (const KeyEntry& k : carried->keys) keys.AsArray().emplace_back(int64_t(k.keyType));
    out.Set("keys", keys);
    return out;
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("inventory", InventoryBlock);
}

} // namespace game::inventory
