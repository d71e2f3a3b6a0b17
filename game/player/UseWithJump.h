#pragma once
// Implemented by every object on the usable-object layer: a jump press at the character's feet
// works it instead of jumping. Player input calls it and the level's mechanisms (a folder above
// the player's) implement it, so the player's folder owns it.
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}

namespace game {

class UseWithJump {
public:
    virtual ~UseWithJump() = default;
    virtual void UseObject(engine::Object& caller) = 0;
    // Blocks re-use for a while: a teleport runs its destination's after carrying the character
    // there. A switch only waits one frame.
    virtual engine::Sequence DisableForTime() = 0;
};

} // namespace game
