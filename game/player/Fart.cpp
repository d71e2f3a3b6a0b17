#include "game/player/Fart.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCharacter.h"

#include <algorithm>

namespace game {

void Fart::Describe(engine::Fields<Fart>& f) {
    f.Public("fartForce", &Fart::fartForce)
        .Public("startPosition", &Fart::startPosition)
        .Private("alreadyMoved", &Fart::alreadyMoved)
        .Method("ReturnFartToPlayer", &Fart::ReturnFartToPlayer);
}

// The list is filled during a puff; its room is made here so a push does not allocate.
void Fart::Awake() {
    alreadyMoved.reserve(16);
    trigger_.Reset(GetComponent<engine::Collider>());
    SetPuffing(!transform().parent());
}

// The character fires the cloud by detaching it; the next physics step sees it out.
void Fart::FixedUpdate() {
    bool out = !transform().parent();
    if (out != puffing_) SetPuffing(out);
}

void Fart::SetPuffing(bool out) {
    puffing_ = out;
    engine::Collider* c = trigger_.get();
    if (!c) return;
    c->SetEnabled(out);
    if (!out) return;
    engine::Bounds b = c->bounds();
    int hits = engine::Physics::OverlapArea(b.min, b.max, engine::Layers::kAll, overlaps_);
    for (int i = 0; i < hits; ++i)
        if (engine::Rigidbody* body = overlaps_[size_t(i)]->attachedRigidbody()) body->WakeUp();
}

void Fart::OnTriggerEnter(engine::Collider& other) {
    // at rest the cloud rides on the character's body: it pushes only while it is out
    if (transform().parent()) return;
    engine::Object& o = other.gameObject();
    auto* body = o.GetComponentInChildren<engine::Rigidbody>();
    if (!body || body->bodyType == engine::BodyType::Kinematic) return;
    engine::Ref<engine::Object> ref(o);
    if (std::find(alreadyMoved.begin(), alreadyMoved.end(), ref) != alreadyMoved.end()) return;
    float sign = o.CompareTag("Player") ? 1.0f : -1.0f;
    body->AddForce(fartForce * (body->currentMass() * sign), engine::ForceMode::Force);
    alreadyMoved.push_back(ref);
}

void Fart::ReturnFartToPlayer() {
    engine::Object* player = world().FindWithTag("Player");
    if (player) {
        transform().SetParent(player, true);
        engine::Vec3 p = player->transform().position();
        float facing = player->transform().localScale().x;
        transform().SetPosition(
            {p.x + startPosition.x * facing, p.y + startPosition.y, p.z + startPosition.z});
        if (auto* character = player->GetComponent<PlayerCharacter>()) character->fartReady = true;
    }
    if (auto* a = GetComponent<engine::Animator>()) a->Play("FartAnim");
    alreadyMoved.clear();
    SetPuffing(!transform().parent());
}

BRIMBLE_COMPONENT(Fart);

} // namespace game
