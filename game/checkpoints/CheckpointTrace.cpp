/*
 * Publishes the state of the scene's checkpoints as one trace value. The registered callback
 * gathers the Checkpoint components, lists them, then asks for the latest one and has Snapshot
 * turn its clones into an array.
 */
#include "game/checkpoints/CheckpointTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/checkpoints/Checkpoint.h"

#include <vector>

namespace game::checkpoints {

namespace {

// Builds one entry per pair in the order of latest.clones, reading the live original and not the
// hidden clone.
engine::Value Snapshot(const Checkpoint& latest) {
    engine::Value::Array objects;
    objects.reserve(latest.clones.size());
    for (const ObjectPair& pair : latest.clones) {
        const engine::Object* live = pair.original.get();
        if (!live) {
            // An empty value keeps the removed object's place, so entry i still describes
            // clones[i].
            objects.emplace_back();
            continue;
        }
        engine::Vec3 p = live->transform().position();
        objects.emplace_back(engine::Value::Members{
            {"name", live->name}, {"active", live->activeInHierarchy()}, {"x", p.x}, {"y", p.y}});
    }
    return objects;
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("checkpoint", [](engine::World& world) -> engine::Value {
        std::vector<Checkpoint*> all;
        world.FindObjectsOfType(all);
        if (all.empty()) return {};
        engine::Value::Array each;
        for (const Checkpoint* c : all)
            each.emplace_back(engine::Value::Members{{"name", c->gameObject().name},
                                                     {"hasSavePosition", c->hasSavePosition}});
        // Can be null although checkpoints exist; the name is then null, while the snapshot is an
        // empty array.
        const Checkpoint* latest = Checkpoint::GetLatestCheckpoint(world);
        return engine::Value::Members{
            {"latest", latest ? engine::Value(latest->gameObject().name) : engine::Value()},
            {"checkpoints", std::move(each)},
            {"snapshot", latest ? Snapshot(*latest) : engine::Value::Array{}}};
    });
}

} // namespace game::checkpoints
