#pragma once
// ScoreKeeping: the player character's collector of a level's carrots and secret ingredients.
// When the level starts it counts the level's carrots, stores the count and takes what earlier
// plays collected; each pick-up plays a one-second grow-and-fade and is counted at once. What a
// play collects reaches the save store only through the end of the level (SaveCarrotsCollected,
// SaveSecretIngredientsCollected); a checkpoint restore replaces the two lists by its copies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <stdexcept>
#include <vector>

namespace game {

class ScoreKeeping : public engine::Behaviour {
public:
    // Bad level data: carrot IDs that repeat, are negative, too big or missing.
    class CarrotException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::vector<engine::Ref<engine::Object>> currentlyTweening; // pick-ups whose animation is running
    int maxCarrots = 100;                                       // carrots in the level, counted at start
    int maxSecretIngredient = 3;                                // highest secret ingredient ID
    std::vector<int> mainIngredients;   // carrot IDs collected: saved ones first, then in pick-up order
    std::vector<int> secretIngredients; // secret ingredient IDs collected, in the same order
    float tweenTime = 1;                // length of the pick-up animation, seconds

    int carrotCount() const { return int(mainIngredients.size()); }
    int secretIngredientCount() const { return int(secretIngredients.size()); }

    void CalculateCollectedIngredients();
    void SaveCarrotsCollected();
    void SaveSecretIngredientsCollected();
    std::vector<int> GetMainIgredientsCollected() const { return mainIngredients; }
    std::vector<int> GetSecretIgredientsCollected() const { return secretIngredients; }
    void SetMainIgredientsCollected(std::vector<int> lst) { mainIngredients = std::move(lst); }
    void SetSecretIgredientsCollected(std::vector<int> lst) { secretIngredients = std::move(lst); }
    void ResetEverything() { currentlyTweening.clear(); }
    // A check for level authors: every carrot ID from 0 to the level's count less one, each once.
    void CheckCarrotIds();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<ScoreKeeping>& f);

private:
    bool Tweening(const engine::Object& o) const;
    void StopTweening(const engine::Object& o);
    engine::Sequence CarrotPickupAnim(engine::Ref<engine::Object> carrot);
    engine::Sequence SecretIPickupAnim(engine::Ref<engine::Object> ingredient);
    // Counts the pick-up, plays its quiet sound and starts its grow-and-fade; the fade, or none
    // when the object has no sprite.
    engine::TweenHandle StartPickup(engine::Object& pickup, int id, std::vector<int>& collected);
};

} // namespace game
