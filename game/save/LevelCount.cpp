#include "game/save/LevelCount.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

namespace {

// One per world: a weak reference, so a removed scene manager reads as none.
struct LevelCountSlot : engine::Service {
    explicit LevelCountSlot(engine::World&) {}
    engine::Ref<LevelCount> count;
};

} // namespace

const LevelCount* LevelCount::Current() {
    engine::World* world = engine::World::Current();
    LevelCountSlot* slot = world ? world->FindService<LevelCountSlot>() : nullptr;
    return slot ? slot->count.get() : nullptr;
}

void LevelCount::Register(const LevelCount& count, engine::World& world) {
    world.GetService<LevelCountSlot>().count.Reset(&count);
}

} // namespace game
