#pragma once
// Stand-ins for the parts of the game that player input calls and that are not built yet: the
// usable-object interface of switches, the inventory's item calls and the HUD's touch buttons and
// debug line. Each offers only the operations player input needs, under the names the game uses,
// and goes when the real one arrives.
#include "engine/core/Math.h"

#include <array>
#include <string>

namespace engine {
class Object;
}

namespace game {

// Implemented by every object on the usable-object layer: a jump press at the character's feet
// works it instead of jumping.
class UseWithJump {
public:
    virtual ~UseWithJump() = default;
    virtual void UseObject(engine::Object& caller) = 0;
};

// The inventory's item calls; until the inventory exists they only count, so the effect of a
// press can be seen.
class InventoryManager {
public:
    static InventoryManager* inst();
    void UseItem() { ++itemsUsed; }
    void SelectNextItem() { ++nextSelections; }
    void SelectPrevItem() { ++prevSelections; }

    int itemsUsed = 0;
    int nextSelections = 0;
    int prevSelections = 0;
};

// The HUD's touch buttons (left, right, jump) and its debug text line. Until the HUD exists the
// buttons are the phone layout's squares in the bottom corners of the screen.
class GameUI {
public:
    static GameUI* inst();
    // The three rectangles in screen pixels (origin bottom-left), in the order left, right, jump;
    // false while the buttons are not shown.
    bool GetKeysForInput(std::array<engine::Rect, 3>& out) const;
    void SetDebugText(std::string text) { debugText = std::move(text); }

    bool keysShown = true;
    std::string debugText;
};

} // namespace game
