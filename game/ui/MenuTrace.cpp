/*
 * Builds a snapshot of the menu by reading the live components, without changing them. TraceBlock
 * starts from MainMenu, follows its references to the map and the level chooser, and looks up the
 * recipe book in the world. Chooser and Recipe run only while their screen is shown, whereas the
 * world list is written whichever panel is up. An unset reference becomes empty text, false or a
 * null value, or its entry is left out.
 */
#include "game/ui/MenuTrace.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/ui/Graphic.h"
#include "game/save/Data.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelChooser.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RecipeButtonScript.h"
#include "game/ui/RecipeCanvasMover.h"
#include "game/ui/ScreenPlacement.h"
#include "game/ui/WorldButton.h"
#include "game/ui/WorldChooser.h"

#include <vector>

namespace game::menu {
namespace {

using engine::Value;

std::string TextOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* t = text.get();
    return t ? t->text : std::string();
}

bool Active(const engine::Ref<engine::Object>& o) {
    const engine::Object* object = o.get();
    return object && object->activeSelf();
}

Value Worlds(engine::World& world) {
    std::vector<WorldButton*> buttons;
    world.FindObjectsOfType(buttons, true);
    Value::Array out;
    for (const WorldButton* b : buttons)
        out.push_back(Value::Members{{"world", b->world}, {"locked", b->locked()}});
    return out;
}

Value Chooser(const LevelChooser& chooser) {
    Value::Array recipes, levels;
    // Must agree with the layout choice of LevelChooser, where world 0 alone has fifteen levels.
    // The value -1, before the first Init, falls to the ten-level side.
    const bool fifteen = chooser.shownWorld() == 0;
    for (const auto* recipe : fifteen ? std::vector{&chooser.upperPanel15Recipe, &chooser.middlePanel15Recipe,
                                                    &chooser.lowerPanel15Recipe}
                                      : std::vector{&chooser.upperPanel10Recipe, &chooser.lowerPanel10Recipe})
        if (const RecipeButtonScript* b = recipe->get())
            recipes.push_back(Value::Members{{"startLevel", b->startLevel}, {"locked", !b->interactable()}});
    for (const auto& ref : fifteen ? chooser.panel15LevelButtons : chooser.panel10LevelButtons) {
        const LevelButton* b = ref.get();
        // Unset entries are skipped, so the list can be shorter than the layout; identify a level
        // by its "level" member, not by its position.
        if (!b) continue;
        // Counts the star objects that are switched on, so with star1 and star2 active and star3
        // not, the result is 2.
        int stars = int(Active(b->star1)) + int(Active(b->star2)) + int(Active(b->star3));
        levels.push_back(Value::Members{{"level", b->levelNum},
                                        {"text", TextOf(b->text)},
                                        {"locked", !b->interactable()},
                                        {"stars", stars}});
    }
    return Value::Members{{"world", chooser.shownWorld()}, {"recipes", recipes}, {"levels", levels}};
}

Value Recipe(const RecipeCanvasMover& book) {
    Value::Array ingredients;
    for (const auto* text : {&book.SI1Text, &book.SI2Text, &book.SI3Text, &book.SI4Text, &book.SI5Text})
        ingredients.push_back(TextOf(*text));
    Value::Array ticks;
    for (const auto* tick : {&book.SI1Tick, &book.SI2Tick, &book.SI3Tick, &book.SI4Tick, &book.SI5Tick})
        ticks.push_back(Active(*tick));
    // The coins variant wins if both objects are active; with neither active the value is null.
    Value share = Active(book.shareCoins)     ? Value("coins")
                  : Active(book.shareNoCoins) ? Value("noCoins")
                                              : Value();
    return Value::Members{
        {"index", book.recipeIndex},
        {"name", TextOf(book.recipeName)},
        {"carrots", TextOf(book.mainingredientText)},
        {"carrotsTick", Active(book.mainIngredientTick)},
        {"ingredients", ingredients},
        {"ingredientTicks", ticks},
        {"finished", TextOf(book.recipeFinishedText)},
        {"medal", book.recipeResult ? Value(ShareTypeName(*book.recipeResult)) : Value()},
        {"share", share},
    };
}

} // namespace

Value TraceBlock(engine::World& world) {
    const MainMenu* menu = world.FindObjectOfType<MainMenu>(true);
    if (!menu) return {};
    const WorldChooser* map = menu->worldChooser.get();
    const LevelChooser* chooser = map ? map->levelChooser.get() : nullptr;
    const RecipeCanvasMover* book = world.FindObjectOfType<RecipeCanvasMover>(true);
    // True only with a non-null chooser, which in turn needs a non-null map; that is what allows
    // Chooser(*chooser) further down without another check.
    const bool levelsShown = menu->mapShown() && chooser && map->levelChooserShown();

    // The order matters because these states overlap. The book comes first as it can be open over
    // the map, and "levels" comes before "map" because it is true only while the map is shown too.
    // "main" is what remains when no other test holds.
    const char* panel = book && book->shown()  ? "recipe"
                        : levelsShown          ? "levels"
                        : menu->mapShown()     ? "map"
                        : menu->creditsShown() ? "credits"
                                               : "main";
    return Value::Members{
        {"panel", panel},
        {"worlds", Worlds(world)},
        {"levelChooser", levelsShown ? Chooser(*chooser) : Value()},
        {"recipe", book && book->shown() ? Recipe(*book) : Value()},
    };
}

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("menu", TraceBlock);
}

} // namespace game::menu
