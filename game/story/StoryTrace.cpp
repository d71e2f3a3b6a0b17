#include "game/story/StoryTrace.h"

#include "engine/core/Value.h"
#include "engine/headless/TraceBlocks.h"
#include "game/story/PlayerBaloon.h"
#include "game/story/TextBaloon.h"

namespace game::story {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("balloon", [](engine::World& world) -> engine::Value {
        const TextBaloon* baloon = PlayerBaloon(world);
        if (!baloon) return {};
        return engine::Value::Members{{"text", baloon->shownText()}, {"shown", baloon->showing()}};
    });
}

} // namespace game::story
