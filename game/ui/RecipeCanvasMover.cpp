/*
 * Fills the recipe book's page from saved progress and runs its share and debug buttons. Awake
 * loads the carrot totals; Init then picks the recipe, sums its carrots, fills pictures, texts,
 * ticks and stars, and ends in CheckRecipeFinished, which decides the medal and the share button.
 * recipeIndex ties the steps together: FirstLevel derives the five levels from it, and its default
 * of -1 would give -4, so Init belongs before the other steps that read it. recipeResult carries
 * the medal from the check to the share buttons.
 */
#include "game/ui/RecipeCanvasMover.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TextAssets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalSettings.h"
#include "game/save/Data.h"
#include "game/ui/FacebookHandler.h"
#include "game/ui/UIManager.h"
#include "game/ui/WorldChooser.h"

#include <array>

namespace game {

BRIMBLE_COMPONENT(RecipeCanvasMover);

namespace {
constexpr const char* kUnfinished = "RecipeUnfinished";
// Indexed by the number of the ShareType won, so the order here has to follow that enum: GOOD,
// A_CLASS, PREMIUM.
constexpr const char* kMedalTexts[] = {"RecipeBronze", "RecipeSilver", "RecipeGold"};

// An empty reference is skipped, so a scene may leave out ticks, stars or share buttons.
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* object = o.get()) object->SetActive(on);
}
} // namespace

void RecipeCanvasMover::Describe(engine::Fields<RecipeCanvasMover>& f) {
    f.Public("recipeName", &RecipeCanvasMover::recipeName)
        .Public("mainIngredientImage", &RecipeCanvasMover::mainIngredientImage)
        .Public("mainingredientText", &RecipeCanvasMover::mainingredientText)
        .Public("mainIngredientTick", &RecipeCanvasMover::mainIngredientTick)
        .Public("recipeFinishedText", &RecipeCanvasMover::recipeFinishedText)
        .Public("shareCoins", &RecipeCanvasMover::shareCoins)
        .Public("shareNoCoins", &RecipeCanvasMover::shareNoCoins)
        .Public("SI1Image", &RecipeCanvasMover::SI1Image)
        .Public("SI2Image", &RecipeCanvasMover::SI2Image)
        .Public("SI3Image", &RecipeCanvasMover::SI3Image)
        .Public("SI4Image", &RecipeCanvasMover::SI4Image)
        .Public("SI5Image", &RecipeCanvasMover::SI5Image)
        .Public("SI1Text", &RecipeCanvasMover::SI1Text)
        .Public("SI2Text", &RecipeCanvasMover::SI2Text)
        .Public("SI3Text", &RecipeCanvasMover::SI3Text)
        .Public("SI4Text", &RecipeCanvasMover::SI4Text)
        .Public("SI5Text", &RecipeCanvasMover::SI5Text)
        .Public("SI1Tick", &RecipeCanvasMover::SI1Tick)
        .Public("SI2Tick", &RecipeCanvasMover::SI2Tick)
        .Public("SI3Tick", &RecipeCanvasMover::SI3Tick)
        .Public("SI4Tick", &RecipeCanvasMover::SI4Tick)
        .Public("SI5Tick", &RecipeCanvasMover::SI5Tick)
        .Public("recipeNames", &RecipeCanvasMover::recipeNames)
        .Public("mainIngredientSprites", &RecipeCanvasMover::mainIngredientSprites)
        .Public("SISprites", &RecipeCanvasMover::SISprites)
        .Public("mainCanvas", &RecipeCanvasMover::mainCanvas)
        .Public("recipeIndex", &RecipeCanvasMover::recipeIndex)
        .Public("medalImage", &RecipeCanvasMover::medalImage)
        .Public("medalSprites", &RecipeCanvasMover::medalSprites)
        .Public("levelStars", &RecipeCanvasMover::levelStars)
        .Method("Init", &RecipeCanvasMover::Init)
        .Method("ParseCarrotCount", &RecipeCanvasMover::ParseCarrotCount)
        .Method("CheckRecipeFinished", &RecipeCanvasMover::CheckRecipeFinished)
        .Method("SharePressedWithCoins", &RecipeCanvasMover::SharePressedWithCoins)
        .Method("SharePressedNoCoins", &RecipeCanvasMover::SharePressedNoCoins)
        .Method("ShowRecipeCanvas", &RecipeCanvasMover::ShowRecipeCanvas)
        .Method("HideRecipeCanvas", &RecipeCanvasMover::HideRecipeCanvas)
        .Method("_ShowRecipeCanvas", &RecipeCanvasMover::_ShowRecipeCanvas)
        .Method("_HideRecipeCanvas", &RecipeCanvasMover::_HideRecipeCanvas)
        .Method("DebugFinishRecipe10", &RecipeCanvasMover::DebugFinishRecipe10)
        .Method("DebugFinishRecipeAll", &RecipeCanvasMover::DebugFinishRecipeAll);
}

void RecipeCanvasMover::Awake() {
    ParseCarrotCount();
}

void RecipeCanvasMover::Start() {
    // Switches the book's canvas directly instead of going through UIManager, so no other screen
    // is touched at start.
    _HideRecipeCanvas();
    Show(shareCoins, false);
    Show(shareNoCoins, false);
}

void RecipeCanvasMover::ParseCarrotCount() {
    std::string text;
    if (!engine::TextAssets::Load("CarrotCountDump", text)) {
        engine::Log::Error("RecipeCanvasMover \"" + gameObject().path() +
                               "\": no text \"CarrotCountDump\"; every level counts 0 carrots",
                           &gameObject());
        // Emptied so that a failed reload leaves no older totals behind; TotalCarrots then logs an
        // error and returns 0 for each level asked.
        maxCarrots.clear();
        return;
    }
    maxCarrots = game::ParseCarrotCount(text);
}

int RecipeCanvasMover::TotalCarrots(int level) const {
    // The level number is the index itself, with no shift by one; the range test also covers
    // negative levels and an empty table.
    if (level >= 0 && level < int(maxCarrots.size())) return maxCarrots[size_t(level)].carrots;
    engine::Log::Error("RecipeCanvasMover \"" + gameObject().path() +
                           "\": the text \"CarrotCountDump\" has no line for level " + std::to_string(level) +
                           "; it counts 0 carrots",
                       &gameObject());
    return 0;
}

bool RecipeCanvasMover::shown() const {
    const engine::Canvas* canvas = mainCanvas.get();
    return canvas && canvas->enabled();
}

void RecipeCanvasMover::Init(int startLevel) {
    recipeIndex = Data::RecipeIndexFromLevel(startLevel);
    const int first = FirstLevel();
    // Only the recipe with index 0 starts at level 1. Its unlock goes into Data before the
    // choosers are told.
    if (first == 1) {
        Data::SetLevelUnlocked(1);
        std::vector<WorldChooser*> choosers;
        world().FindObjectsOfType(choosers, true);
        for (WorldChooser* chooser : choosers) chooser->UnlockFirstLevel();
    }

    int collected = 0, total = 0;
    // For recipeIndex 2 FirstLevel gives 11, so the sums cover levels 11 to 15.
    for (int level = first; level < first + 5; ++level) {
        collected += Data::GetNumberOfCarrotsCollected(level);
        total += TotalCarrots(level);
    }
    // A negative index becomes a huge size_t here, so the r < size() tests below catch it as well
    // and give an empty text or sprite name.
    const size_t r = size_t(recipeIndex);
    if (engine::Text* name = recipeName.get())
        name->text = r < recipeNames.size() ? Data::TextOrKey(recipeNames[r], &gameObject()) : std::string();
    if (engine::Image* image = mainIngredientImage.get())
        image->sprite = r < mainIngredientSprites.size() ? mainIngredientSprites[r] : std::string();
    // Tick and text exclude each other: 12 of 30 hides the tick and writes "12/30", 30 of 30 shows
    // the tick and clears the text.
    Show(mainIngredientTick, collected == total);
    if (engine::Text* text = mainingredientText.get())
        text->text =
            collected == total ? std::string() : std::to_string(collected) + "/" + std::to_string(total);

    const std::array<engine::Image*, 5> images{SI1Image.get(), SI2Image.get(), SI3Image.get(), SI4Image.get(),
                                               SI5Image.get()};
    const std::array<engine::Text*, 5> texts{SI1Text.get(), SI2Text.get(), SI3Text.get(), SI4Text.get(),
                                             SI5Text.get()};
    const std::array<engine::Object*, 5> ticks{SI1Tick.get(), SI2Tick.get(), SI3Tick.get(), SI4Tick.get(),
                                               SI5Tick.get()};
    // k counts from 1 because SIElement::Picture takes 1 to 5, while the arrays take k - 1. With
    // first at 6, k = 3 is level 8.
    for (int k = 1; k <= 5; ++k) {
        const int level = first + k - 1;
        if (engine::Image* image = images[size_t(k - 1)])
            image->sprite = r < SISprites.size() ? SISprites[r].Picture(k) : std::string();
        // Called even where the slot has no text, because it also switches the tick.
        std::string found = GetSIText(level, ticks[size_t(k - 1)]);
        if (engine::Text* text = texts[size_t(k - 1)]) text->text = std::move(found);
        for (int s = 0; s < 3; ++s) {
            // The list is flat: the second star (s = 1) of the third level (k = 3) is entry 7. A
            // shorter list leaves the later stars alone. LEVEL_FIRST_STAR + s needs the three star
            // constants to be consecutive.
            size_t i = size_t(3 * (k - 1) + s);
            if (i < levelStars.size())
                Show(levelStars[i], Data::GetLevelStar(level, Data::LEVEL_FIRST_STAR + s));
        }
    }
    CheckRecipeFinished();
}

std::string RecipeCanvasMover::GetSIText(int level, engine::Object* tick) {
    int found = 0;
    for (int id = 1; id <= 3; ++id) found += Data::GetSecretIngredientStatus(level, id) ? 1 : 0;
    if (tick) tick->SetActive(found == 3);
    return found == 3 ? std::string() : std::to_string(found) + "/3";
}

void RecipeCanvasMover::CheckRecipeFinished() {
    // Everything goes back to the unfinished look first, because the loop below may return early;
    // a medal from the recipe shown before would otherwise stay visible and shareable.
    Show(shareCoins, false);
    Show(shareNoCoins, false);
    if (engine::Image* image = medalImage.get()) image->gameObject().SetActive(false);
    recipeResult.reset();
    if (engine::Text* text = recipeFinishedText.get())
        text->text = Data::TextOrKey(kUnfinished, &gameObject());

    const int first = FirstLevel();
    for (int level = first; level < first + 5; ++level)
        if (!Data::GetLevelFinished(level)) return;

    // Five finished levels don't guarantee a medal: 5 stars in all give none, and then the text
    // keeps its unfinished wording.
    recipeResult = MedalForStars(Data::RecipeStarsCollected(first));
    if (recipeResult) {
        const int medal = int(*recipeResult);
        if (engine::Text* text = recipeFinishedText.get())
            text->text = Data::TextOrKey(kMedalTexts[medal], &gameObject());
        if (engine::Image* image = medalImage.get()) {
            // With too few sprites the medal object is still shown, with the sprite it already
            // had.
            if (size_t(medal) < medalSprites.size()) image->sprite = medalSprites[size_t(medal)];
            image->gameObject().SetActive(true);
        }
    }
    // the share offer stands once the five levels are finished; without a medal it does nothing
    Show(Data::GetShareStatus(recipeIndex) ? shareNoCoins : shareCoins, true);
}

void RecipeCanvasMover::SharePressedWithCoins() {
    Share(true);
}

void RecipeCanvasMover::SharePressedNoCoins() {
    Share(false);
}

void RecipeCanvasMover::Share(bool addCoins) {
    if (!recipeResult) return;
    if (FacebookHandler* share = GetComponent<FacebookHandler>()) {
        // The medal goes to the handler as its enum number; addCoins is the only difference
        // between the two share buttons.
        share->Share(int(*recipeResult), addCoins);
        return;
    }
    engine::Log::Error("RecipeCanvasMover \"" + gameObject().path() +
                           "\": no FacebookHandler beside the recipe book; the medal is not shared",
                       &gameObject());
}

void RecipeCanvasMover::ShowRecipeCanvas() {
    UIManager::ShowRecipePanel();
}

void RecipeCanvasMover::HideRecipeCanvas() {
    UIManager::HideRecipePanel();
}

void RecipeCanvasMover::_ShowRecipeCanvas() {
    // Only the canvas is switched, not the book's object, so Init can fill the page while it is
    // still hidden.
    if (engine::Canvas* canvas = mainCanvas.get()) canvas->SetEnabled(true);
}

void RecipeCanvasMover::_HideRecipeCanvas() {
    if (engine::Canvas* canvas = mainCanvas.get()) canvas->SetEnabled(false);
}

void RecipeCanvasMover::DebugFinishRecipe10() {
    DebugFinish(false);
}

void RecipeCanvasMover::DebugFinishRecipeAll() {
    DebugFinish(true);
}

void RecipeCanvasMover::DebugFinish(bool allStars) {
    if (!GlobalSettings::debugTools) return;
    engine::Log::Info("AAAA");
    const int first = FirstLevel();
    for (int level = first; level < first + 5; ++level) {
        // each level is finished before its own stars are set, so the next recipe opens only
        // when the levels already handled hold 11 stars by the fifth
        Data::SetLevelFinished(level);
        // Two stars on each of five levels make 10, which MedalForStars rates GOOD; with the third
        // they make 15, PREMIUM. A third star already held is not taken away, so the first debug
        // button can also end higher.
        Data::SetLevelStar(level, Data::LEVEL_FIRST_STAR, true);
        Data::SetLevelStar(level, Data::LEVEL_SECOND_STAR, true);
        if (allStars) Data::SetLevelStar(level, Data::LEVEL_THIRD_STAR, true);
    }
    // Clearing the shared mark before Init makes the check at its end offer the button with coins
    // again.
    Data::SetSharedStatus(recipeIndex, false);
    Init(first);
}

} // namespace game
