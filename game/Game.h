#pragma once
// The game's entry points for the app: what it sets up once before the first scene loads.
namespace engine {
class World;
}

namespace game {

// Registers what the game adds to a world (trace blocks and the like). Called once per world.
void Boot(engine::World& world);
// Commits whatever the save store still holds; called when the program ends.
void Shutdown();

} // namespace game
