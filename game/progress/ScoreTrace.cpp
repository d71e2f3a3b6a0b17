/*
 * Supplies the score block of the headless trace by reading the player's ScoreKeeping afresh at
 * each call. It only reads, so tracing does not change the score.
 */
#include "game/progress/ScoreTrace.h"

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "game/progress/ScoreKeeping.h"

namespace game::progress {

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("score", [](engine::World& world) -> engine::Value {
        engine::Object* player = world.FindWithTag("Player");
        const ScoreKeeping* score = player ? player->GetComponent<ScoreKeeping>() : nullptr;
        // Covers both a world without a player and a player without ScoreKeeping.
        if (!score) return {};
        engine::Value::Array ingredients;
        for (int id : score->secretIngredients) ingredients.emplace_back(int64_t(id));
        // Both `carrots` and `ingredients` include what earlier plays saved, since ScoreKeeping
        // loads those IDs into the same lists.
        return engine::Value::Members{{"carrots", int64_t(score->carrotCount())},
                                      {"carrotsInLevel", int64_t(score->maxCarrots)},
                                      {"ingredients", std::move(ingredients)}};
    });
}

} // namespace game::progress
