/*
 * Keeps an item hidden and makes it hop out on request. Awake takes the parent object as the item,
 * OnEnable hides it through PopOut, and Activate brings its sprite forward and starts the hop.
 */
#include "game/mechanisms/InBox.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/LevelFault.h"
#include "game/mechanisms/PopOut.h"

namespace game {

BRIMBLE_COMPONENT(InBox);

void InBox::Describe(engine::Fields<InBox>& f) {
    f.Public("parent", &InBox::parent)
        .Public("invisibleAtStart", &InBox::invisibleAtStart)
        .Private("sprite", &InBox::sprite)
        .Private("jump", &InBox::jump)
        .Private("rBody", &InBox::rBody)
        .Method("Activate", &InBox::Activate)
        .Method("DestroyMyself", &InBox::DestroyMyself);
}

void InBox::Awake() {
    parent.Reset(transform().parent());
    if (!parent)
        ReportLevelFault("InBox", gameObject(), "has no parent object (the hidden item); it stays inert");
}

void InBox::OnEnable() {
    engine::Object* item = parent.get();
    if (!item) return;
    engine::Object* root = transform().root();
    if (root && root->name == "SaveRoot") return; // a checkpoint's hidden copy
    rBody.Reset(&PopOut::HideBehindBox(*item, invisibleAtStart, sprite, itemCollider_));
}

void InBox::Activate() {
    // `jump` stays up for the whole hop, so a second call cannot start another one over it.
    if (!gameObject().activeInHierarchy() || jump || !parent) return;
    jump = true;
    PopOut::BringToFront(sprite.get());
    StartSequence(DoJump());
}

engine::Sequence InBox::DoJump() {
    // An item that waited at y 2 comes to rest at 2.5.
    co_await PopOut::Hop(*parent, itemCollider_, kRestHeight);
    // Clears what speed the body has after the hop, so the item stays where it landed.
    if (engine::Rigidbody* body = rBody.get()) {
        body->Sleep();
        body->SetVelocity({0, 0});
    }
    jump = false;
}

void InBox::DestroyMyself() {
    if (engine::Object* item = parent.get()) world().Destroy(*item);
}

} // namespace game
