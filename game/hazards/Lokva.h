#pragma once
// Lokva: a puddle (or a pool) that splashes when a drop falls into it: a drop's trigger entering
// the puddle's sets the trigger "Drop" on the animator of the puddle's object or its children.
// The drop falls on; only the ground under the puddle removes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Lokva : public engine::Behaviour {
public:
    // Drops that have fallen in so far.
    int splashes() const { return splashes_; }

    static void Describe(engine::Fields<Lokva>& f);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> animator_;
    int splashes_ = 0;
};

} // namespace game
