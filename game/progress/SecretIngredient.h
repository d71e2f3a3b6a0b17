#pragma once
// SecretIngredient: one of a level's three secret ingredients (tag "SecretIngredient"). When it is
// created it checks its ID, leaves a glow behind at its place, and removes itself if it was
// collected in an earlier play. ScoreKeeping on the player collects it.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"

#include <stdexcept>
#include <string_view>

namespace game {

class SecretIngredient : public engine::Behaviour {
public:
    // Bad level data: an ID outside 1 to 3, or two ingredients with the same ID.
    class IngredientException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::string_view ingredientTag = "SecretIngredient";

    int ID = 0;                   // 1, 2 or 3: also its position in the level's status record
    engine::AudioClipAsset sound; // played at volume 1 when it is picked up
    bool showGlow = true;         // a "SecretIngredientGlow" is placed at the ingredient

    void Start() override;

    static void Describe(engine::Fields<SecretIngredient>& f);

private:
    void CheckForDuplicates() const;
};

} // namespace game
