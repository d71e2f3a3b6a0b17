#pragma once
// ItemDisplay: the HUD's counter of one kind of carried pick-up. itemTag chooses the kind: "Soup", "Muffin"
// or "Health" (apples). It shows the count of the character's PlayerInventory (found by the tag "Player",
// looked for every frame until there is one), dark while there are some and red at zero, and its keys use
// one: F1 or A a soup, F2 or S a muffin, F3 or D an apple. A click on the counter uses one too (UseItem).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class InputSystem;
class Text;
} // namespace engine

namespace game {

class PlayerInventory;

class ItemDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemText;
    std::string itemTag = "Soup";
    engine::Ref<PlayerInventory> playerInventory;

    // Uses one of this counter's kind.
    void UseItem();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::Fields<ItemDisplay>& f);

private:
    int Count() const;
    bool KeyPressed() const;

    engine::InputSystem* input_ = nullptr;
    int shownCount_ = -1;
};

} // namespace game
