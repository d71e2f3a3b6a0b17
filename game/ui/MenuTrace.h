#pragma once
// The headless trace's `menu` block: which panel of the main menu is on screen ("main",
// "credits", "map", "levels" or "recipe"), every world with its lock, the world shown in the level
// chooser with its recipes and levels and their locks, and the recipe shown in the book. Null
// outside the main menu.
namespace game::menu {

void RegisterTraceBlocks();

} // namespace game::menu
