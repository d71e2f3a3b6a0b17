#pragma once
// The camera's peek after a switch has acted: the player's input is held while the camera flies to
// the peek point, rests there and comes back. With no peek point the input is released in the same
// frame it was held.
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
class World;
} // namespace engine

namespace game {

struct SwitchPeek {
    static constexpr float kTransitionSeconds = 0.3f;

    // The sequence a switch awaits: hold the character's input, peek at `point` (if any) for
    // `peekDuration` seconds of game time, release the input.
    static engine::Sequence Run(engine::World& world, engine::Ref<engine::Object> point, float peekDuration);
};

} // namespace game
