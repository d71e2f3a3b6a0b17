#pragma once
// What player input calls in folders above the player's: the inventory's item calls (game/economy)
// and the HUD's touch buttons and debug line (game/ui). The player's folder owns the two
// interfaces; the inventory and the HUD implement them and register with their world's
// InputTargets when they are made. Until the inventory registers, the world's stand-in only counts
// the item calls, so the effect of a press can be seen; until the HUD registers there are no touch
// buttons (keys and the gamepad work all the same). One per world, so every world starts afresh.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <array>
#include <string>

namespace game {

// The inventory's item calls.
class ItemCalls {
public:
    virtual ~ItemCalls() = default;
    // Uses the selected item; false when none is selected (the inventory then helps choose one).
    virtual bool UseItem() = 0;
    virtual void SelectNextItem() = 0;
    virtual void SelectPrevItem() = 0;
};

// The HUD's touch buttons (left, right, jump) and its debug text line.
class TouchButtons {
public:
    virtual ~TouchButtons() = default;
    // The three rectangles in screen pixels (origin bottom-left), in the order left, right, jump;
    // false while the buttons are not shown.
    virtual bool GetKeysForInput(std::array<engine::Rect, 3>& out) const = 0;
    virtual void SetDebugText(std::string text) = 0;
};

class InventoryStandIn final : public ItemCalls {
public:
    bool UseItem() override {
        ++itemsUsed;
        return false;
    }
    void SelectNextItem() override { ++nextSelections; }
    void SelectPrevItem() override { ++prevSelections; }

    int itemsUsed = 0;
    int nextSelections = 0;
    int prevSelections = 0;
};

// What player input reads while no HUD is registered: no buttons.
class NoTouchButtons final : public TouchButtons {
public:
    bool GetKeysForInput(std::array<engine::Rect, 3>&) const override { return false; }
    void SetDebugText(std::string) override {}
};

class InputTargets : public engine::Service {
public:
    explicit InputTargets(engine::World&) {}
    static InputTargets& Of(engine::World& world) { return world.GetService<InputTargets>(); }

    // The registered inventory and HUD, or the stand-in and no buttons while there are none.
    ItemCalls& inventory() {
        ItemCalls* real = inventory_.get();
        return real ? *real : inventoryStandIn;
    }
    TouchButtons& hud() {
        TouchButtons* real = hud_.get();
        return real ? *real : noButtons_;
    }
    // Called by the inventory and the HUD (components) when they are made; each is forgotten once
    // its component goes.
    void Register(const ItemCalls& inventory) { inventory_.Reset(&inventory); }
    void Register(const TouchButtons& hud) { hud_.Reset(&hud); }

    InventoryStandIn inventoryStandIn;

private:
    NoTouchButtons noButtons_;
    engine::Ref<ItemCalls> inventory_;
    engine::Ref<TouchButtons> hud_;
};

} // namespace game
