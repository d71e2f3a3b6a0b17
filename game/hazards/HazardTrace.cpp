/*
 * Gathers the scene's spikes, drops and puddles whenever the registered function runs and turns
 * them into three lists of plain values. It only reads the components, so tracing does not alter
 * their state.
 */
#include "game/hazards/HazardTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/hazards/DropBorn.h"
#include "game/hazards/DropGenerator.h"
#include "game/hazards/Lokva.h"
#include "game/hazards/WallSpike.h"

#include <vector>

namespace game::hazards {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("hazards", [](engine::World& world) -> engine::Value {
        std::vector<WallSpike*> spikes;
        std::vector<DropBorn*> drops;
        std::vector<Lokva*> puddles;
        world.FindObjectsOfType(spikes);
        world.FindObjectsOfType(drops);
        world.FindObjectsOfType(puddles);
        // This test comes before the master is left out, so a scene where the search finds the
        // master alone gives three empty lists, not null.
        if (spikes.empty() && drops.empty() && puddles.empty()) return {};
        engine::Value::Array spikeList, dropList, puddleList;
        for (const WallSpike* s : spikes)
            spikeList.emplace_back(
                engine::Value::Members{{"name", s->gameObject().name}, {"extended", s->Extended()}});
        for (const DropBorn* d : drops) {
            engine::Object* root = &d->gameObject();
            // The DropBorn may sit one level below the drop's top object. The name, id and
            // position are then taken from the parent, and the test for the master's name below
            // depends on that.
            if (engine::Object* parent = root->transform().parent()) root = parent;
            if (root->name == DropGenerator::kMasterName) continue;
            engine::Vec3 p = root->transform().position();
            dropList.emplace_back(engine::Value::Members{
                {"id", int(root->instanceId())}, {"x", p.x}, {"y", p.y}, {"falling", d->Falling()}});
        }
        for (const Lokva* l : puddles)
            puddleList.emplace_back(
                engine::Value::Members{{"name", l->gameObject().name}, {"splashes", l->splashes()}});
        return engine::Value::Members{{"spikes", std::move(spikeList)},
                                      {"drops", std::move(dropList)},
                                      {"puddles", std::move(puddleList)}};
    });
}

} // namespace game::hazards
