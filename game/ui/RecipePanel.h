#pragma once
// Opening and closing the recipe book in the main menu. The screen switcher UIManager decides
// what else leaves the screen (the HUD, the gold shop, the inventory, the main menu's canvas), so
// both ask it by method name; a screen switcher that does not offer the call yet leaves the
// menu's own two steps: the main canvas off and the book on, or the reverse.
namespace engine {
class World;
}

namespace game::recipe_panel {

// UIManager.ShowRecipePanel(): the main canvas off, the scene's recipe book on.
void Show(engine::World& world);
// UIManager.HideRecipePanel(): the recipe book off, the main canvas on.
void Hide(engine::World& world);

} // namespace game::recipe_panel
