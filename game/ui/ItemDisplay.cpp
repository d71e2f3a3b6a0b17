/*
 * Links one HUD counter to the character's inventory through itemTag, which selects the count to
 * read, the keys to watch and the item to use. Update first finds the inventory, then on later
 * frames handles the keys and redraws the number when it has changed.
 */
#include "game/ui/ItemDisplay.h"
#include "game/economy/CountColours.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/economy/PlayerInventory.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(ItemDisplay);

void ItemDisplay::Describe(engine::Fields<ItemDisplay>& f) {
    f.Public("itemImage", &ItemDisplay::itemImage)
        .Public("itemText", &ItemDisplay::itemText)
        .Public("itemTag", &ItemDisplay::itemTag)
        .Private("playerInventory", &ItemDisplay::playerInventory)
        .Method("UseItem", &ItemDisplay::UseItem);
}

void ItemDisplay::Awake() {
    input_ = &world().GetService<engine::InputSystem>();
}

// A toggle on the counter only reports its changes, for debugging.
void ItemDisplay::Start() {
    // The tag is captured by value, so the listener does not reach back into this component when
    // the toggle changes.
    if (engine::Toggle* toggle = GetComponent<engine::Toggle>())
        toggle->onValueChanged.AddListener([tag = itemTag](const engine::Value& v) {
            engine::Log::Info("ItemDisplay " + tag + ": toggle " + (v.IsBool() && v.AsBool() ? "on" : "off"));
        });
}

void ItemDisplay::UseItem() {
    if (PlayerInventory* carried = playerInventory.get()) carried->UseItem(itemTag);
}

// An unknown tag counts as 0 here and has no keys in KeyPressed. A new kind has to be added to
// both.
int ItemDisplay::Count() const {
    const PlayerInventory* carried = playerInventory.get();
    if (!carried) return 0;
    if (itemTag == "Soup") return carried->numSoups;
    if (itemTag == "Muffin") return carried->numMuffins;
    if (itemTag == "Health") return carried->numApples;
    return 0;
}

bool ItemDisplay::KeyPressed() const {
    using engine::Key;
    if (itemTag == "Soup") return input_->GetKeyDown(Key::F1) || input_->GetKeyDown(Key::A);
    if (itemTag == "Muffin") return input_->GetKeyDown(Key::F2) || input_->GetKeyDown(Key::S);
    if (itemTag == "Health") return input_->GetKeyDown(Key::F3) || input_->GetKeyDown(Key::D);
    return false;
}

void ItemDisplay::Update() {
    if (!playerInventory) {
        engine::Object* player = world().FindWithTag("Player");
        if (player) playerInventory.Reset(player->GetComponent<PlayerInventory>());
        // Keys and count wait for the next frame, even when the inventory was found in this one.
        return;
    }
    // Keys come before the count, so a use that lowers the count shows in the same frame.
    if (KeyPressed()) UseItem();
    int count = Count();
    // shownCount_ starts at -1, so a first count of 0 is still written, in the empty colour.
    if (count == shownCount_) return;
    shownCount_ = count;
    if (engine::Text* t = itemText.get()) {
        t->text = std::to_string(count);
        t->color = count == 0 ? kEmptyCountColour : kCountColour;
    }
}

} // namespace game
