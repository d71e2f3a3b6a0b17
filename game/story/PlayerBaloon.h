#pragma once
// The speech balloon of the player character (the object tagged "Player"), or null when there is
// no character or it has no balloon.
namespace engine {
class World;
}

namespace game {

class TextBaloon;

TextBaloon* PlayerBaloon(engine::World& world);

} // namespace game
