#pragma once
// InChest: the prize in a chest. It waits behind the chest (PopOut) until the chest's "Open" clip
// calls Activate, hops out and back down to where it waited, and is taken when the character
// touches it. GadgetID is kept for the clips and read by nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Collider;
class Rigidbody;
class SpriteRenderer;
} // namespace engine

namespace game {

class InChest : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    bool jump = false; // has popped out
    engine::Ref<engine::Rigidbody> rBody;
    int GadgetID = 0;
    bool used = false; // taken

    static void Describe(engine::Fields<InChest>& f);

    void SetGadgetID(int id) { GadgetID = id; }
    // Pops out, once (an animation event of the chest's "Open" clip).
    void Activate();
    engine::Sequence DoJump();
    // Removes the prize (an animation event).
    void DestroyMyself();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> box_;
};

} // namespace game
