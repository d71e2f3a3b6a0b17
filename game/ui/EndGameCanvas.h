#pragma once
// EndGameCanvas: the results screen of a finished level, one per level (the template
// "EndGameCanvas", made by the exit when the level has none). Hidden until the exit hands it the
// result; then its panel pops up and counts up, in a fixed rhythm in game time: carrots, the
// first star, the hearts kept, the second star, the secret ingredients, the third star. Each star
// won pays its gold into the shown total as it pops; stars stored before are shown from the start
// and do not pop. The buttons go on to the next level, to the world map or replay the level; once
// the count-up is over, a jump press (Space, Return, the pad's A) takes the next-level button, unless
// the game is paused or a dialog is open.
//
// The counters are rewritten in place (a short number fits the string's own storage), so a frame
// of the count-up allocates nothing.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/ui/EndGameCanvasScaling.h"
#include "game/ui/EndGameResult.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class InputSystem;
class Object;
class Text;
} // namespace engine

namespace game {

class EndGameCanvas : public engine::Behaviour {
public:
    // Where the count-up is, for the trace and tests.
    enum class Phase {
        Hidden,
        Opening,
        Carrots,
        FirstStar,
        Hearts,
        SecondStar,
        Ingredients,
        ThirdStar,
        Done
    };
    static std::string_view PhaseName(Phase p);

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Object> shade; // the dimmed backdrop, shown with the panel
    engine::Ref<engine::Text> carrotScore;
    engine::Ref<engine::Text> ingredientScore;
    engine::Ref<engine::Object> star1, star2, star3;
    engine::Ref<engine::Text> coinReward;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Object> nextLevelImage; // shown when the next level is open
    engine::Ref<engine::Object> nextLevelLock;  // shown when it is not
    engine::Ref<engine::Object> heart1full, heart2full, heart3full;
    // Labels whose text is a key of "TextDB": they show that key's text.
    std::vector<engine::Ref<engine::Text>> keyedTexts;
    engine::AudioClipAsset countSound; // a tick as a counter steps up
    engine::AudioClipAsset starSound;  // a star pops
    engine::AudioClipAsset heartSound; // a heart pops
    CoinsAndStars coinsAndStars;
    bool nextLevelUnlock = true;
    float animDuration = 0.9f; // one counter's count-up, seconds
    float starAnimTime = 0.25f;
    float panelOpenTime = 0.2f; // the panel's pop from nothing, seconds
    int coins = 0;              // gold shown so far

    void Hide();
    void Show();
    void SetCoinsAndStars(const CoinsAndStars& result);
    void SetNextLevel(bool available);
    // What the player collected is read from the level's ScoreKeeping and the character's
    // PlayerInventory when the count-up starts, the items' prices from the daily offers.
    engine::Sequence DoAnimation();
    // Counts text from 0 to target over animDuration (duration is not used).
    engine::Sequence CountToFrom0(int target, engine::Ref<engine::Text> text, float duration);
    engine::Sequence CountHearts();
    engine::Sequence CountCoins(int target);

    void LoadNextLevel();
    void LoadMenu();
    void ReLoadLevel();

    Phase phase() const { return phase_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    static void Describe(engine::Fields<EndGameCanvas>& f);

private:
    engine::Sequence PopStar(bool won, int gold, bool before, engine::Ref<engine::Object> star);
    engine::Sequence Pop(engine::Ref<engine::Object> picture, const engine::AudioClipAsset& sound);
    void ShowNumber(engine::Text* text, int value);
    void Play(const engine::AudioClipAsset& sound);

    Phase phase_ = Phase::Hidden;
    float lastTick_ = -1; // game time of the last count tick
    PanelScaling scaling_;
    engine::InputSystem* input_ = nullptr;
};

} // namespace game
