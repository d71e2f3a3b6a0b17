#pragma once
// The two ways the game runs: in a window, and headless from a script.
#include "Options.h"

namespace engine {
class World;
}

namespace app {

// Loads the first scene of the command line into the world now; false (logged) when it cannot.
bool LoadFirstScene(engine::World& world, const Options& o);

int RunHeadless(engine::World& world, const Options& o);
int RunWindow(engine::World& world, const Options& o);

} // namespace app
