#pragma once
// InventoryManager: the eight kinds of power-up item the player owns, a run-long singleton made
// from the template "InventoryManager" with its inventory screen (one slot per item, the beans'
// first). The counts live in the save store; the selected slot is the item the use button and
// player input use.
//
// Counts never go below 0, except the Beans count INFINITE_BEANS (-666), which means unlimited
// beans: using one leaves it, and adding or taking beans is refused. Every change is saved at once
// and raised as InventoryCountChanged (while anyone listens and the application is not quitting).
//
// Player input reaches it through the player's ItemCalls (it registers with its world's
// InputTargets). With the debug tools on (--debug) the number keys 1 to 8 use their item without
// needing or using up a count; in a normal run they would hand out free items, so they are off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/player/InputTargets.h"
#include "game/save/InventoryType.h"

#include <array>

namespace engine {
class Canvas;
class InputSystem;
class Object;
} // namespace engine

namespace game {

class CustomToggleGroup;
class PowerupScript;

struct InventoryCountChangedEventArgs {
    InventoryType inventoryType;
    float value; // the new count
};

class InventoryManager : public engine::Behaviour, public ItemCalls {
public:
    static constexpr int INFINITE_BEANS = -666;
    static constexpr int kTypeCount = 9;        // None and the eight items
    static constexpr float kCoffeeSlowDown = 5; // seconds

    engine::Ref<engine::Canvas> inventoryCanvas;  // the inventory screen
    engine::Ref<CustomToggleGroup> toggleGroup;   // its item slots
    std::array<int, kTypeCount> inventoryCount{}; // by InventoryType; entry 0 stays 0
    // The screen is shown when the manager starts instead of hidden: for a scene that opens on the
    // inventory (the test room).
    bool showOnStart = false;

    engine::Signal<const InventoryCountChangedEventArgs&> InventoryCountChanged;

    // The registered instance, made from the template "InventoryManager" on first use; null while
    // the application is quitting.
    static InventoryManager* inst();
    // The registered instance, or null (never makes one).
    static InventoryManager* Current();

    // The item of the first slot that is on, or None.
    InventoryType GetSelectedItem() const;
    // Uses the selected item and returns true. With none selected: on a phone or tablet opens the
    // inventory screen, elsewhere selects the next slot, and returns false.
    bool UseItem() override;
    // Uses one item. Unless forced (or the beans are unlimited) it needs a count of at least 1, and
    // a use that worked takes one away.
    void UseSpecificItem(InventoryType selected, bool forced);
    // A power-up picked up in the level: some act at once, the rest go into the inventory.
    void PickedUpPowerup(const PowerupScript& pu);

    void SelectNextItem() override;
    void SelectPrevItem() override;
    void SetBeanActive();

    // Until the screen switcher shows screens, these switch the inventory screen directly.
    void ShowInventory();
    void HideInventory();
    // The screen on or off: drawn and taking pointers, or neither (its slots stay registered).
    void _ShowInventory();
    void _HideInventory();
    bool inventoryShown() const;
    // The gold shop in place of the inventory screen (the screen's shop button).
    void ShowPurchaseScreen();

    int GetInventoryCount(InventoryType type) const;
    int GetInventoryCountOfSelectedItem() const;
    // Refused (logged, nothing raised) for None and for a negative count other than INFINITE_BEANS.
    void SetInventoryCount(InventoryType type, int count);
    // Refused when the new count would be negative, so unlimited beans are never changed this way.
    void ModifyInventoryCount(InventoryType type, int delta);
    void SetInfiniteBeans();
    // Whether the saved Beans count is INFINITE_BEANS.
    bool GetInfiniteBeans() const;

    // A phone or tablet: a screen denser than desktop monitors, whose ~96 dpi the phone and tablet
    // profiles (264 dpi and more) are far from.
    static bool IsHandheld();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<InventoryManager>& f);

private:
    // The stored count; a stored value that cannot be a count reads 0, with a log line.
    static int ReadSavedCount(InventoryType type);
    void Store(InventoryType type, int count);
    // The effect of one item on the character; whether it worked (a counted use then costs one).
    bool ApplyEffect(InventoryType item, engine::Object& player);
    bool LightCheckpoint(engine::Object& player);
    void ReadNumberKeys();

    engine::InputSystem* input_ = nullptr;
};

// The item's enumerator name ("Beans"), or "None".
const char* InventoryTypeName(InventoryType type);

} // namespace game
