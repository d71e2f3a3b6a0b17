#pragma once
// PlaceholderLevel: the exit of a placeholder level, a trigger at its right end. The first time
// the player character (tag "Player") enters it, the next level loads. It stands in for the
// end-of-level exit until that is built.
#include "engine/core/Component.h"

namespace game {

class PlaceholderLevel : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::Fields<PlaceholderLevel>& f);

private:
    bool used_ = false; // one load per level, however often the character touches the exit
};

} // namespace game
