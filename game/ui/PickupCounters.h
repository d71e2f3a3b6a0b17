#pragma once
// The HUD's two pick-up counters: CarrotCounter shows the carrots collected out of the level's
// ("3/12"), SecretIngredientCounter the secret ingredients ("1/3"). Each finds the ScoreKeeping
// of the object tagged "Player" and shows it from the next frame; the text is rewritten only when
// a count changes, so a steady frame allocates nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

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

class SecretIngredientCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> secretNum;

    void Update() override;

    static void Describe(engine::Fields<SecretIngredientCounter>& f);

private:
    engine::Ref<ScoreKeeping> scoreKeeping_;
    int shownCount_ = -1;
};

} // namespace game
