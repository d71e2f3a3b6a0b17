/*
 * Copies the player's score into the HUD. Each Update first makes sure it holds the player's
 * ScoreKeeping, then compares the current values with those last shown and redraws only on a
 * difference.
 */
#include "game/ui/ScoreCounters.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/progress/ScoreKeeping.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(CarrotCounter);
BRIMBLE_COMPONENT(SecretIngredientSlots);

namespace {

// The collector of the player character; false until it is known (then shown from the next frame).
bool FindScoreKeeping(engine::World& world, engine::Ref<ScoreKeeping>& out) {
    if (out) return true;
    if (engine::Object* player = world.FindWithTag("Player")) out.Reset(player->GetComponent<ScoreKeeping>());
    return false;
}

} // namespace

void CarrotCounter::Describe(engine::Fields<CarrotCounter>& f) {
    f.Public("carrotNum", &CarrotCounter::carrotNum);
}

void CarrotCounter::Update() {
    if (!FindScoreKeeping(world(), scoreKeeping_)) return;
    engine::Text* text = carrotNum.get();
    int count = scoreKeeping_->carrotCount(), max = scoreKeeping_->maxCarrots;
    // With no text the shown values stay unchanged, so a text assigned later is still filled. They
    // start at -1, so a first 0/0 is written too.
    if (!text || (count == shownCount_ && max == shownMax_)) return;
    text->text = std::to_string(count) + "/" + std::to_string(max);
    shownCount_ = count;
    shownMax_ = max;
}

void SecretIngredientSlots::Describe(engine::Fields<SecretIngredientSlots>& f) {
    f.Public("slots", &SecretIngredientSlots::slots)
        .Public("missingAlpha", &SecretIngredientSlots::missingAlpha);
}

void SecretIngredientSlots::Update() {
    if (!FindScoreKeeping(world(), scoreKeeping_)) return;
    // Bit id - 1 stands for ingredient id: ids 1 and 3 give 1 + 4 = 5. A duplicate id sets the
    // same bit again, and an id without a slot is ignored.
    int mask = 0;
    for (int id : scoreKeeping_->secretIngredients)
        if (id >= 1 && id <= int(slots.size())) mask |= 1 << (id - 1);
    // The starting -1 differs from the empty mask 0, so the slots are dimmed even before the first
    // find.
    if (mask == shownMask_) return;
    shownMask_ = mask;
    for (size_t i = 0; i < slots.size(); ++i)
        if (engine::Image* image = slots[i].get()) {
            bool found = mask & (1 << i);
            image->color.a = found ? 1.0f : missingAlpha;
            image->tint = found ? engine::Color{1, 1, 1, 1} : engine::Color{0.35f, 0.35f, 0.4f, 1};
        }
}

} // namespace game
