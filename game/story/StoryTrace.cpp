/*
 * Lets a headless run read the story's state: it registers two callbacks that look their component
 * up afresh on each call, so they hold nothing between calls or worlds. A missing component gives
 * an empty value.
 */
#include "game/story/StoryTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/story/PlayerBaloon.h"
#include "game/story/StartAnimation.h"
#include "game/story/TextBaloon.h"

namespace game::story {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("balloon", [](engine::World& world) -> engine::Value {
        const TextBaloon* baloon = PlayerBaloon(world);
        if (!baloon) return {};
        return engine::Value::Members{{"text", baloon->shownText()}, {"shown", baloon->showing()}};
    });
    engine::TraceBlocks::Register("cutScene", [](engine::World& world) -> engine::Value {
        const StartAnimation* start = world.FindObjectOfType<StartAnimation>();
        if (!start) return {};
        engine::Value shown; // null between frames (a skip switches them all off)
        // Runs through the whole list, so the highest active index wins: with frames 0 and 2 both
        // on, it reports 2.
        for (size_t i = 0; i < start->kadrovi.size(); ++i)
            if (const engine::Object* k = start->kadrovi[i].get(); k && k->activeSelf()) shown = int64_t(i);
        // The count includes empty entries, so it matches the indices above.
        return engine::Value::Members{{"frame", std::move(shown)},
                                      {"frames", int64_t(start->kadrovi.size())}};
    });
}

} // namespace game::story
