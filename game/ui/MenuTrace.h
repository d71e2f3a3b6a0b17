#pragma once
// The headless trace's `menu` block: which panel of the main menu is on screen ("main",
// "credits", "map", "levels" or "recipe"), every world with its lock, the world shown in the level
// chooser with its recipes and levels and their locks, and the recipe shown in the book. Null
// outside the main menu.
#include "engine/core/Value.h"

namespace engine {
class World;
}

namespace game::menu {

void RegisterTraceBlocks();
// The block itself, for the tests.
engine::Value TraceBlock(engine::World& world);

} // namespace game::menu
