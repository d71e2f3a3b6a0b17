/*
 * Readies a prize behind its box and later brings it out. HideBehindBox turns off its collider,
 * makes its body kinematic and draws it far back; BringToFront undoes the drawing part, and Hop
 * moves the prize and gives the collider back. The sprite and collider that HideBehindBox finds go
 * out through its reference parameters, for use with the other two.
 */
#include "game/mechanisms/PopOut.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
constexpr int kBehindOrder = -256;
constexpr int kInFrontOrder = 256;
} // namespace

engine::Rigidbody& PopOut::HideBehindBox(engine::Object& prize, bool hide,
                                         engine::Ref<engine::SpriteRenderer>& sprite,
                                         engine::Ref<engine::Collider>& collider) {
    collider.Reset(prize.GetComponent<engine::Collider>());
    if (engine::Collider* c = collider.get()) c->SetEnabled(false);
    auto* body = prize.GetComponent<engine::Rigidbody>();
    // Adding a missing body is what lets the method return a reference.
    if (!body) body = &prize.AddComponent<engine::Rigidbody>();
    body->bodyType = engine::BodyType::Kinematic;
    body->freezeRotation = true;
    body->gravityScale = 0.0f;
    sprite.Reset(prize.GetComponentInChildren<engine::SpriteRenderer>(true));
    if (engine::SpriteRenderer* s = sprite.get()) {
        s->sortingLayerName = "Default";
        s->sortingOrder = kBehindOrder;
        if (hide) s->SetEnabled(false);
    }
    return *body;
}

void PopOut::BringToFront(engine::SpriteRenderer* sprite) {
    if (!sprite) return;
    sprite->sortingLayerName = "Characters";
    sprite->sortingOrder = kInFrontOrder;
    // Switched on whether or not `hide` was set, so the caller need not keep track.
    sprite->SetEnabled(true);
}

// The collider reference is taken by value, so the sequence holds its own copy across its waits.
engine::Sequence PopOut::Hop(engine::Object& prize, engine::Ref<engine::Collider> collider,
                             float restHeight) {
    // Both moves are measured from this height: from 3 with restHeight 0.5 the prize ends at 3.5,
    // whatever the hop's height.
    float y0 = prize.transform().position().y;
    co_await engine::Tweens::MoveY(prize, y0 + kHopHeight, kHopUpTime);
    co_await engine::WaitSeconds(kHopPause);
    // Looked up only after the waits, since the collider may be gone by then.
    if (engine::Collider* c = collider.get()) c->SetEnabled(true);
    co_await engine::Tweens::MoveY(prize, y0 + restHeight, kHopDownTime).SetEase(engine::Ease::InOutQuad);
}

} // namespace game
