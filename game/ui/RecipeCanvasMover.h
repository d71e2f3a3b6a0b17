#pragma once
// RecipeCanvasMover: the recipe book. It shows one recipe: its name and main ingredient with the
// carrots collected over its five levels, each level's stars and secret ingredients found, and,
// once all five levels are finished, the medal won and the offer to share it (with the 500-gold
// reward until the recipe has been shared once). Everything comes from the save store; the book
// stores nothing but the first level's unlock and, through its debug buttons (--debug only),
// test progress (their buttons carry DebugOnly).
//
// The share buttons hand the medal to the share (FacebookHandler) beside the book.
//
// The book has a canvas of its own, switched on only while it is shown; the screen switcher
// (UIManager.ShowRecipePanel / HideRecipePanel) calls _ShowRecipeCanvas and _HideRecipeCanvas.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/CarrotsOnLevel.h"
#include "game/ui/RecipeMedal.h"
#include "game/ui/SIElement.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class RecipeCanvasMover : public engine::Behaviour {
public:
    engine::Ref<engine::Text> recipeName;
    engine::Ref<engine::Image> mainIngredientImage;
    engine::Ref<engine::Text> mainingredientText; // "17/40", empty once every carrot is found
    engine::Ref<engine::Object> mainIngredientTick;
    engine::Ref<engine::Text> recipeFinishedText;
    engine::Ref<engine::Object> shareCoins;   // share with the reward
    engine::Ref<engine::Object> shareNoCoins; // share once the reward was paid
    engine::Ref<engine::Image> SI1Image, SI2Image, SI3Image, SI4Image, SI5Image;
    engine::Ref<engine::Text> SI1Text, SI2Text, SI3Text, SI4Text, SI5Text;
    engine::Ref<engine::Object> SI1Tick, SI2Tick, SI3Tick, SI4Tick, SI5Tick;
    std::vector<std::string> recipeNames;           // text keys, by recipe index
    std::vector<std::string> mainIngredientSprites; // by recipe index
    std::vector<SIElement> SISprites;               // by recipe index
    engine::Ref<engine::Canvas> mainCanvas;
    int recipeIndex = -1;
    // The medal's picture, shown only while a medal is won: bronze, silver and gold sprites.
    engine::Ref<engine::Image> medalImage;
    std::vector<std::string> medalSprites;
    // The stars of the recipe's five levels, three per level in order (15 objects).
    std::vector<engine::Ref<engine::Object>> levelStars;

    std::vector<CarrotsOnLevel> maxCarrots; // entry n is level n, from the text "CarrotCountDump"
    std::optional<ShareType> recipeResult;  // the medal to share; none until one is won

    void Init(int startLevel);
    void ParseCarrotCount();
    void CheckRecipeFinished();
    // The ingredients found in level: "2/3" with tick hidden, or no text with tick shown for all three.
    std::string GetSIText(int level, engine::Object* tick);
    void SharePressedWithCoins();
    void SharePressedNoCoins();
    void ShowRecipeCanvas(); // through the screen switcher
    void HideRecipeCanvas();
    void _ShowRecipeCanvas(); // the book's own canvas
    void _HideRecipeCanvas();
    void DebugFinishRecipe10();  // the recipe's levels finished with two stars each
    void DebugFinishRecipeAll(); // and with all three

    // The recipe's first level: 5 * recipeIndex + 1.
    int FirstLevel() const { return 5 * recipeIndex + 1; }
    bool shown() const;

    void Awake() override;
    void Start() override;
    static void Describe(engine::Fields<RecipeCanvasMover>& f);

private:
    void DebugFinish(bool allStars);
    // The medal to the share (FacebookHandler) on the book's object.
    void Share(bool addCoins);
    int TotalCarrots(int level) const;
};

} // namespace game
