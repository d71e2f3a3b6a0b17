/*
 * Shows one world's levels in one of two layouts, with fifteen levels for world 0 and ten for any
 * other. Layouts are hidden by moving them to hidePos, not by switching them off. Init picks the
 * layout, brings it in, moves the other away and hands each recipe and level button its level
 * number; the buttons then look up their own saved state.
 */
#include "game/ui/LevelChooser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/save/Data.h"
#include "game/ui/LevelButton.h"
#include "game/ui/RecipeButtonScript.h"
#include "game/ui/ScreenPlacement.h"

namespace game {

BRIMBLE_COMPONENT(LevelChooser);

namespace {

void PlaceLayout(const engine::Ref<engine::Object>& layout, engine::Vec3 position) {
    if (engine::Object* o = layout.get()) menu_screen::Place(*o, position);
}

// A recipe button opens on its first level once that level is in the build and unlocked.
void SetUpRecipe(const engine::Ref<RecipeButtonScript>& button, int firstLevel, bool alwaysOpen = false) {
    // The build check comes first, so the unlock state is not asked for a level that is not in the
    // build. alwaysOpen skips both checks.
    RecipeButtonScript* b = button.get();
    if (!b) return;
    if (alwaysOpen || (Data::IsLevelInBuild(firstLevel) && Data::GetLevelUnlocked(firstLevel)))
        b->Init(firstLevel);
    else
        b->Lock();
}

// Numbers follow the position in the list: from first level 16, the button at index 3 gets level
// 19. An unset entry still uses up its number.
void SetUpLevels(const std::vector<engine::Ref<LevelButton>>& buttons, int firstLevel) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (LevelButton* b = buttons[i].get()) b->Init(firstLevel + int(i));
}

} // namespace

void LevelChooser::Describe(engine::Fields<LevelChooser>& f) {
    f.Public("resizer10", &LevelChooser::resizer10)
        .Public("resizer15", &LevelChooser::resizer15)
        .Public("upperPanel10", &LevelChooser::upperPanel10)
        .Public("lowerPanel10", &LevelChooser::lowerPanel10)
        .Public("upperPanel15", &LevelChooser::upperPanel15)
        .Public("middlePanel15", &LevelChooser::middlePanel15)
        .Public("lowerPanel15", &LevelChooser::lowerPanel15)
        .Public("upperPanel10Recipe", &LevelChooser::upperPanel10Recipe)
        .Public("lowerPanel10Recipe", &LevelChooser::lowerPanel10Recipe)
        .Public("panel10LevelButtons", &LevelChooser::panel10LevelButtons)
        .Public("upperPanel15Recipe", &LevelChooser::upperPanel15Recipe)
        .Public("middlePanel15Recipe", &LevelChooser::middlePanel15Recipe)
        .Public("lowerPanel15Recipe", &LevelChooser::lowerPanel15Recipe)
        .Public("panel15LevelButtons", &LevelChooser::panel15LevelButtons)
        .Public("hidePos", &LevelChooser::hidePos)
        .Public("showPos10", &LevelChooser::showPos10)
        .Public("showPos15", &LevelChooser::showPos15)
        .Method("Init", &LevelChooser::Init)
        .Method("Init10", &LevelChooser::Init10)
        .Method("Init15", &LevelChooser::Init15)
        .Method("HideAll", &LevelChooser::HideAll);
}

void LevelChooser::Start() {
    // Both show positions are set to the origin here, replacing any values loaded through
    // Describe.
    showPos10 = {0, 0, 0};
    showPos15 = {0, 0, 0};
    HideAll();
}

void LevelChooser::HideAll() {
    PlaceLayout(resizer10, hidePos);
    PlaceLayout(resizer15, hidePos);
}

void LevelChooser::Init(int worldNumber) {
    if (worldNumber == 0)
        Init15(0);
    else
        Init10(worldNumber);
}

void LevelChooser::Init15(int worldNumber) {
    shownWorld_ = worldNumber;
    PlaceLayout(resizer15, showPos15);
    PlaceLayout(resizer10, hidePos);
    // Each recipe covers five levels, so the three start at 1, 6 and 11. The first is open without
    // a check, which leaves a new player somewhere to begin.
    SetUpRecipe(upperPanel15Recipe, 1, true);
    SetUpRecipe(middlePanel15Recipe, 6);
    SetUpRecipe(lowerPanel15Recipe, 11);
    SetUpLevels(panel15LevelButtons, 1);
}

void LevelChooser::Init10(int worldNumber) {
    shownWorld_ = worldNumber;
    PlaceLayout(resizer10, showPos10);
    PlaceLayout(resizer15, hidePos);
    // World 0 takes levels 1 to 15 and each later world ten more, so world 1 starts at 16 and
    // world 2 at 26. World 0 would give 6 here, which is why Init sends it to Init15.
    const int first = 10 * worldNumber + 6;
    SetUpRecipe(upperPanel10Recipe, first);
    SetUpLevels(panel10LevelButtons, first);
    // The second recipe starts five levels on: in world 1 the upper one opens with level 16 and
    // the lower one with level 21.
    SetUpRecipe(lowerPanel10Recipe, first + 5);
}

} // namespace game
