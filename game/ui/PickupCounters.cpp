/*
 * Both counters poll in Update: they first obtain the player's ScoreKeeping, then compare its
 * counts with the last ones written and touch the text only on a difference.
 */
#include "game/ui/PickupCounters.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/progress/ScoreKeeping.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(CarrotCounter);
BRIMBLE_COMPONENT(SecretIngredientCounter);

namespace {

// The collector of the player character, or null while there is none.
bool FindScoreKeeping(engine::World& world, engine::Ref<ScoreKeeping>& out) {
    // True only when the reference was already set on entry, which is what lets the callers
    // dereference it. If it becomes empty later, the search starts again.
    if (out) return true;
    if (engine::Object* player = world.FindWithTag("Player")) out.Reset(player->GetComponent<ScoreKeeping>());
    return false; // shown from the next frame
}

} // namespace

void CarrotCounter::Describe(engine::Fields<CarrotCounter>& f) {
    f.Public("carrotNum", &CarrotCounter::carrotNum);
}

void CarrotCounter::Update() {
    if (!FindScoreKeeping(world(), scoreKeeping_)) return;
    engine::Text* text = carrotNum.get();
    int count = scoreKeeping_->carrotCount(), max = scoreKeeping_->maxCarrots;
    // The shown values start at -1, so even a first reading of 0 out of 0 differs and is written.
    // While the text is unset they stay unchanged, leaving the write pending.
    if (!text || (count == shownCount_ && max == shownMax_)) return;
    text->text = std::to_string(count) + "/" + std::to_string(max);
    shownCount_ = count;
    shownMax_ = max;
}

void SecretIngredientCounter::Describe(engine::Fields<SecretIngredientCounter>& f) {
    f.Public("secretNum", &SecretIngredientCounter::secretNum);
}

void SecretIngredientCounter::Update() {
    if (!FindScoreKeeping(world(), scoreKeeping_)) return;
    engine::Text* text = secretNum.get();
    int count = scoreKeeping_->secretIngredientCount();
    if (!text || count == shownCount_) return;
    text->text = std::to_string(count) + "/3";
    shownCount_ = count;
}

} // namespace game
