/*
 * Counts the drops that enter the puddle's trigger and fires the animator that Awake looked up.
 */
#include "game/hazards/Lokva.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/hazards/DropBorn.h"

namespace game {

BRIMBLE_COMPONENT(Lokva);

void Lokva::Describe(engine::Fields<Lokva>& f) {
    f.Private("animator", &Lokva::animator_).Private("splashes", &Lokva::splashes_);
}

void Lokva::Awake() {
    animator_.Reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (!animator_)
        engine::Log::Info("Lokva on \"" + gameObject().path() +
                          "\": no Animator on it or below; it never splashes");
}

void Lokva::OnTriggerEnter(engine::Collider& other) {
    // A drop is recognised by a DropBorn on the entering collider's object or below it, not by tag
    // or layer.
    if (!other.gameObject().GetComponentInChildren<DropBorn>(true)) return;
    ++splashes_;
    // Without an animator the drop is still counted above.
    if (engine::Animator* a = animator_.get()) a->SetTrigger("Drop");
}

} // namespace game
