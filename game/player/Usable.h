#pragma once
// Implemented by the targets of switches: elevators, drop boards, doors and teleport doors toggle,
// enemies and owls are stunned by Use and recover on UnUse. The switches are mechanisms and some
// targets are enemies, two folders above the player's that cannot see each other, so the player's
// folder owns it.
namespace engine {
class Object;
}

namespace game {

class Usable {
public:
    virtual ~Usable() = default;
    // `caller` is the switch's own object; the result says whether the target acted.
    virtual bool Use(engine::Object& caller) = 0;
    virtual bool UnUse(engine::Object& caller) = 0;
};

} // namespace game
