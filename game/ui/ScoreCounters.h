#pragma once
// The HUD's score counters: CarrotCounter shows the carrots collected out of the level's ("3/12");
// SecretIngredientSlots shows the three secret ingredients of the level, each slot's picture lit
// once that ingredient is found and dimmed before. Each finds the ScoreKeeping of the object tagged
// "Player" and shows it from the next frame; text and pictures change only when a count changes,
// so a steady frame allocates nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class ScoreKeeping;

class CarrotCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> carrotNum;

    void Update() override;
    static void Describe(engine::Fields<CarrotCounter>& f);

private:
    engine::Ref<ScoreKeeping> scoreKeeping_;
    int shownCount_ = -1, shownMax_ = -1;
};

class SecretIngredientSlots : public engine::Behaviour {
public:
    // The pictures of ingredients 1, 2 and 3, in that order.
    std::vector<engine::Ref<engine::Image>> slots;
    float missingAlpha = 0.3f; // the opacity of an ingredient not found yet

    void Update() override;
    static void Describe(engine::Fields<SecretIngredientSlots>& f);

private:
    engine::Ref<ScoreKeeping> scoreKeeping_;
    int shownMask_ = -1; // bit i: ingredient i + 1 found
};

} // namespace game
