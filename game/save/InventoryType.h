#pragma once
// The kinds of item the player carries; a Beans count of -666 means unlimited beans.
// The values are stored (item counts are keyed by the enumerator names), so they never change.
// The save store keeps the counts, so the type sits here, below the inventory that uses them.
namespace game {

enum class InventoryType : int {
    None = 0,
    Beans = 1,
    Spinach = 2,
    Coffee = 3,
    Matches = 4,
    Strawberry = 5,
    Fish = 6,
    Cake = 7,
    Antidote = 8,
};

} // namespace game
