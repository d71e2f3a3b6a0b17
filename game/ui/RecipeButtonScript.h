#pragma once
// RecipeButtonScript: the button of one recipe in the level chooser, which opens the recipe book
// on it. It starts locked (not pressable, lock shown) until the chooser sets it up for an open
// recipe.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
} // namespace engine

namespace game {

class RecipeButtonScript : public engine::Behaviour {
public:
    engine::Ref<engine::Object> activePanel; // shown while the recipe is open
    engine::Ref<engine::Object> lockImage;
    int startLevel = 0; // the recipe's first level
    // Shows the recipe's picture, taken from the scene's recipe book when the button opens; may be none.
    engine::Ref<engine::Image> picture;

    void Init(int newStartLevel); // open, for the recipe starting at newStartLevel
    void Lock();
    void ShowRecipe(); // bound to the button: the recipe book on this recipe

    bool interactable() const;
    void Awake() override;
    static void Describe(engine::Fields<RecipeButtonScript>& f);

private:
    void SetOpen(bool open);
};

} // namespace game
