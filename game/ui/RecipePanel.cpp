/*
 * Shows or hides the recipe book by calling a UIManager method by name, and falls back to
 * switching the two canvases itself when that call fails.
 */
#include "game/ui/RecipePanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "game/ui/MainCanvasMover.h"
#include "game/ui/RecipeCanvasMover.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game::recipe_panel {
namespace {

// False when there is no UIManager or when CallMethod reports failure. The error text is dropped,
// because either case leads to Switch.
bool AskScreenSwitcher(const char* method) {
    UIManager* ui = UIManager::inst();
    std::string error;
    return ui && engine::CallMethod(*ui, method, engine::Value(), error);
}

void Switch(engine::World& world, bool bookShown) {
    // Each half is skipped on its own if its object isn't found.
    if (auto* mover = world.FindObjectOfType<MainCanvasMover>(true))
        bookShown ? mover->_HideMainCanvas() : mover->_ShowMainCanvas();
    if (auto* book = world.FindObjectOfType<RecipeCanvasMover>(true))
        bookShown ? book->_ShowRecipeCanvas() : book->_HideRecipeCanvas();
}

} // namespace

void Show(engine::World& world) {
    if (!AskScreenSwitcher("ShowRecipePanel")) Switch(world, true);
}

void Hide(engine::World& world) {
    if (!AskScreenSwitcher("HideRecipePanel")) Switch(world, false);
}

} // namespace game::recipe_panel
