/*
 * Moves a caller to the ground under the destination and then closes both ends for a while.
 * UseObject checks usable_ and starts DoStuff, which switches the darkness, plays the sound, sets
 * the position and, if asked, waits for the camera before starting the refusal window here and on
 * the partner. The arrival point is worked out from the tagged player's collider and ground mask,
 * with a downward ray from the destination.
 */
#include "game/mechanisms/Teleport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/player/FollowTarget.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCollisions.h"
#include "game/player/PlayerInput.h"

namespace game {

BRIMBLE_COMPONENT(Teleport);

namespace {

PlayerCharacter* FindCharacter(const engine::World& world) {
    engine::Object* player = world.FindWithTag("Player");
    return player ? player->GetComponent<PlayerCharacter>() : nullptr;
}

// How far the character's origin sits above the bottom of its collider: its circle's radius less
// the circle's height, or the same for the box the character's template carries.
float FeetOffset(const engine::Object& character) {
    // With a radius of 0.5 and an offset of -0.2 in y, the circle's bottom lies 0.7 below the
    // origin, so the result is 0.7. A box 2 high with an offset of 0.1 gives 0.9.
    if (auto* circle = character.GetComponent<engine::CircleCollider>())
        return circle->radius.get() - circle->offset.get().y;
    std::vector<engine::BoxCollider*> boxes;
    character.GetComponents(boxes);
    // Trigger boxes are passed over because they don't rest on the ground. With no solid box the
    // result is 0, which puts the origin itself on the ground.
    for (engine::BoxCollider* box : boxes)
        if (!box->isTrigger) return box->size.get().y / 2 - box->offset.get().y;
    return 0;
}

} // namespace

void Teleport::Describe(engine::Fields<Teleport>& f) {
    f.Public("destination", &Teleport::destination)
        .Public("dark", &Teleport::dark)
        .Public("peek", &Teleport::peek)
        .Public("peekTransition", &Teleport::peekTransition)
        .Public("teleportSound", &Teleport::teleportSound)
        .Private("usable", &Teleport::usable_)
        .Private("disableTime", &Teleport::disableTime);
}

void Teleport::Start() {
    if (!destination)
        engine::Log::Info("Teleport: " + Where(gameObject()) + ": no destination: it goes nowhere");
}

void Teleport::UseObject(engine::Object& caller) {
    if (!usable_) return;
    // The trip can last many frames, so the caller travels as a Ref and is tested again inside
    // DoStuff.
    StartSequence(DoStuff(engine::Ref<engine::Object>(&caller)));
}

engine::Sequence Teleport::DisableForTime() {
    usable_ = false;
    co_await engine::WaitSeconds(disableTime);
    usable_ = true;
}

engine::Sequence Teleport::DoStuff(engine::Ref<engine::Object> caller) {
    if (!caller || !destination) co_return;
    // Only the tagged player switches the darkness; another caller is still moved. TurnDark::None
    // matches neither test and leaves the darkness as it is.
    if (caller->CompareTag("Player"))
        if (auto* collisions = caller->GetComponent<PlayerCollisions>()) {
            if (dark == TurnDark::On) collisions->PerpetualDarkness();
            if (dark == TurnDark::Off) collisions->LetThereBeLight();
        }
    SoundManager::Play(teleportSound, gameObject(), 1);
    caller->transform().SetPosition(PlayerPositionAfterTeleport());

    if (peek) {
        engine::Ref<PlayerInput> input(caller->GetComponent<PlayerInput>());
        engine::Ref<FollowTarget> camera;
        if (engine::Object* cam = world().FindWithTag("MainCamera"))
            camera.Reset(cam->GetComponent<FollowTarget>());
        if (input) input->DisableInput();
        // The caller has already been moved, so its current position is the arrival point the
        // camera glides to.
        if (camera) co_await camera->PeekAt(caller->transform().position(), 0, false, peekTransition);
        if (input) input->EnableInput();
    }

    // Started, not awaited, so that the partner's window below opens alongside this one instead of
    // after it.
    StartSequence(DisableForTime());
    if (engine::Object* other = destination.get())
        if (auto* partner = other->GetComponent<UseWithJump>()) {
            // UseWithJump is not itself a Behaviour, so a cross-cast finds the one that can run
            // the sequence. The partner runs its own DisableForTime, with its own duration.
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(partner))
                behaviour->StartSequence(partner->DisableForTime());
        }
}

// For a destination at (4, 3) with ground at y 1 and an offset of 0.7, the ray hits after 2 units
// and the result is (4, 1.7, 0).
engine::Vec3 Teleport::PositionAfterTeleport(float yOffsetPositiveValue) const {
    const engine::Object* to = destination.get();
    if (!to) return transform().position();
    const engine::Vec3 from = to->transform().position();
    const PlayerCharacter* character = FindCharacter(world());
    const uint32_t mask = character ? character->whatIsGround : engine::Layers::GetMask({"Environment"});
    // Triggers are ignored so that the ray passes through trigger colliders, such as a portal's
    // own, and reaches solid ground.
    std::optional<engine::RaycastHit> hit = world().GetService<engine::PhysicsWorld>().Raycast(
        {from.x, from.y}, {0, -1}, kArrivalReach, mask, engine::QueryTriggers::Ignore);
    if (!hit) return {from.x, from.y, 0}; // the levels never need it: the destination itself
    return {hit->point.x, hit->point.y + yOffsetPositiveValue, 0};
}

engine::Vec3 Teleport::PlayerPositionAfterTeleport() const {
    const PlayerCharacter* character = FindCharacter(world());
    if (!character) return transform().position();
    return PositionAfterTeleport(FeetOffset(character->gameObject()));
}

} // namespace game
