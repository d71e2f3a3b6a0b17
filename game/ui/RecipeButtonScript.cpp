/*
 * Keeps one recipe's button locked or open and leads from it to the recipe book. Awake locks it;
 * Init stores the first level, opens the button and borrows its picture from the scene's
 * RecipeCanvasMover; ShowRecipe hands the stored level back to the book.
 */
#include "game/ui/RecipeButtonScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/save/Data.h"
#include "game/ui/LockLook.h"
#include "game/ui/RecipeCanvasMover.h"
#include "game/ui/UIManager.h"

namespace game {

BRIMBLE_COMPONENT(RecipeButtonScript);

void RecipeButtonScript::Describe(engine::Fields<RecipeButtonScript>& f) {
    f.Public("activePanel", &RecipeButtonScript::activePanel)
        .Public("lockImage", &RecipeButtonScript::lockImage)
        .Public("startLevel", &RecipeButtonScript::startLevel)
        .Public("picture", &RecipeButtonScript::picture)
        .Method("Init", &RecipeButtonScript::Init)
        .Method("ShowRecipe", &RecipeButtonScript::ShowRecipe);
}

void RecipeButtonScript::Awake() {
    Lock();
}

bool RecipeButtonScript::interactable() const {
    return lock_look::Pressable(gameObject());
}

void RecipeButtonScript::SetOpen(bool open) {
    lock_look::Set(gameObject(), activePanel.get(), lockImage.get(), open);
}

void RecipeButtonScript::Init(int newStartLevel) {
    startLevel = newStartLevel;
    SetOpen(true);
    engine::Image* image = picture.get();
    const auto* book = world().FindObjectOfType<RecipeCanvasMover>(true);
    // A negative index turns into a huge size_t, so the bounds test below rejects it and the
    // picture stays as it was.
    const size_t recipe = size_t(Data::RecipeIndexFromLevel(startLevel));
    if (image && book && recipe < book->mainIngredientSprites.size())
        image->sprite = book->mainIngredientSprites[recipe];
}

void RecipeButtonScript::Lock() {
    SetOpen(false);
}

void RecipeButtonScript::ShowRecipe() {
    // The book is filled before the panel is asked for, so it doesn't open on the previous recipe.
    if (auto* book = world().FindObjectOfType<RecipeCanvasMover>(true)) book->Init(startLevel);
    UIManager::ShowRecipePanel();
}

} // namespace game
