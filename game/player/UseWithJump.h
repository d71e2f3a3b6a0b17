#pragma once
// Implemented by every object on the usable-object layer: a jump press at the character's feet
// works it instead of jumping. Player input calls it and the level's mechanisms (a folder above
// the player's) implement it, so the player's folder owns it.
namespace engine {
class Object;
}

namespace game {

class UseWithJump {
public:
    virtual ~UseWithJump() = default;
    virtual void UseObject(engine::Object& caller) = 0;
};

} // namespace game
