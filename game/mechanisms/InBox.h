#pragma once
// InBox: an item hidden inside a breakable floor or box, on a child of the item (its `parent`).
// Until its breakable is smashed the item waits behind it, without its collider and, when
// invisibleAtStart, unseen; Activate pops it out (PopOut) to rest 0.5 above where it waited, ready
// to be picked up by its own logic. The hidden copy a checkpoint keeps under "SaveRoot" is left as it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Collider;
class Object;
class Rigidbody;
class SpriteRenderer;
} // namespace engine

namespace game {

class InBox : public engine::Behaviour {
public:
    static constexpr float kRestHeight = 0.5f; // above the hidden place, once out

    engine::Ref<engine::Object> parent;         // the item, this object's parent (taken when created)
    engine::Ref<engine::SpriteRenderer> sprite; // the item's first sprite
    bool jump = false;                          // popping out
    engine::Ref<engine::Rigidbody> rBody;       // the item's body (added if missing)
    bool invisibleAtStart = true;               // hidden until freed

    static void Describe(engine::Fields<InBox>& f);

    // Called by the breakable when it is smashed; nothing while inactive or already popping out.
    void Activate();
    engine::Sequence DoJump();
    // Removes the item (an animation event of the item's clips).
    void DestroyMyself();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Collider> itemCollider_;
};

} // namespace game
