/*
 * Hides a prize, pops it out on an animation event and removes it when the player touches it.
 * Unlike InBox, the component sits on the item itself.
 */
#include "game/mechanisms/InChest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/PopOut.h"

namespace game {

BRIMBLE_COMPONENT(InChest);

void InChest::Describe(engine::Fields<InChest>& f) {
    f.Public("GadgetID", &InChest::GadgetID)
        .Private("sprite", &InChest::sprite)
        .Private("jump", &InChest::jump)
        .Private("rBody", &InChest::rBody)
        .Private("used", &InChest::used)
        .Method("SetGadgetID", &InChest::SetGadgetID)
        .Method("Activate", &InChest::Activate)
        .Method("DestroyMyself", &InChest::DestroyMyself);
}

void InChest::Start() {
    rBody.Reset(&PopOut::HideBehindBox(gameObject(), false, sprite, box_));
}

void InChest::Activate() {
    // Nothing here lowers `jump` again, so a repeated event cannot replay the hop.
    if (jump) return;
    jump = true;
    PopOut::BringToFront(sprite.get());
    StartSequence(DoJump());
}

engine::Sequence InChest::DoJump() {
    co_await PopOut::Hop(gameObject(), box_, 0);
}

void InChest::OnTriggerEnter(engine::Collider& other) {
    // `used` is raised before the destroy request, so a second collider touching in the meantime
    // is ignored. The tag must be on the touching object itself.
    if (used || !other.gameObject().CompareTag("Player")) return;
    used = true;
    world().Destroy(gameObject());
}

void InChest::DestroyMyself() {
    world().Destroy(gameObject());
}

} // namespace game
