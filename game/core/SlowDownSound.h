#pragma once
// The sound of the world slow-down. GlobalSettings asks its own object for one (the template
// "GlobalSettings" carries the player's sound set for it), so that core, below the player and the
// sound players, needs neither of their headers: the player's sound set implements it.
namespace engine {
class Object;
}

namespace game {

class SlowDownSound {
public:
    virtual ~SlowDownSound() = default;
    // Plays the slow-down sound at volume 1 with `source` (the player character) as its origin.
    virtual void PlaySlowDownSound(engine::Object& source) = 0;
};

} // namespace game
