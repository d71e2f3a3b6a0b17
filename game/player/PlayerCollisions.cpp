/*
 * Turns trigger contacts into effects on the character, the inventory, the coin total and the
 * darkness overlay. OnTriggerEnter chooses one branch by the other object's tag; harm goes to
 * PlayerCharacter, while collected things are handed over first and then marked for destruction.
 * Items, coins and power-ups share one id list, so each object pays out once until the list is
 * cleared. The overlay has instant switches and timed fades, which share a running flag and a
 * switch counter. Awake must run before contacts arrive, because it finds the sibling components
 * they use.
 */
#include "game/player/PlayerCollisions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Fades.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/player/FollowTarget.h"
#include "game/player/HealthTargets.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerInput.h"
#include "game/player/Stunnable.h"
#include "game/progress/Coin.h"
#include "game/save/Data.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(PlayerCollisions);

namespace {

constexpr float kCoinVolume = 0.6f;

// The object or one of its children carries a stunned enemy (searched without allocating).
bool HoldsStunnedEnemy(const engine::Object& o) {
    for (const auto& c : o.components())
        if (auto* enemy = dynamic_cast<const Stunnable*>(c.get()); enemy && enemy->IsStunned()) return true;
    // Depth-first: one stunned enemy anywhere below the touched object spares the character. An
    // object with no Stunnable at all gives false, so its contact still counts as harm.
    for (const engine::Object* child : o.transform().children())
        if (HoldsStunnedEnemy(*child)) return true;
    return false;
}

// Null when there is no tagged camera or it carries no FollowTarget, so callers must test the
// result.
FollowTarget* MainCameraFollower(engine::World& world) {
    engine::Object* cam = world.FindWithTag("MainCamera");
    return cam ? cam->GetComponent<FollowTarget>() : nullptr;
}

} // namespace

// The two fades are registered through their Start wrappers: a caller by name gets a plain void
// method, and this component runs the sequence. The input reference, the tween handle and the
// switch counter are not registered.
void PlayerCollisions::Describe(engine::Fields<PlayerCollisions>& f) {
    f.Public("darkImage", &PlayerCollisions::darkImage)
        .Public("inCheckpoint", &PlayerCollisions::inCheckpoint)
        .Public("checkpointTriggering", &PlayerCollisions::checkpointTriggering)
        .Public("muffinPickup", &PlayerCollisions::muffinPickup)
        .Public("soupPickup", &PlayerCollisions::soupPickup)
        .Public("applePickup", &PlayerCollisions::applePickup)
        .Public("mushroomPickup", &PlayerCollisions::mushroomPickup)
        .Private("character", &PlayerCollisions::character)
        .Private("pickedUpIds", &PlayerCollisions::pickedUpIds)
        .Private("darknessAnimDuration", &PlayerCollisions::darknessAnimDuration)
        .Private("darknessAnimState", &PlayerCollisions::darknessAnimState)
        .Method("ResetOnCheckpointLoad", &PlayerCollisions::ResetOnCheckpointLoad)
        .Method("LetThereBeLight", &PlayerCollisions::LetThereBeLight)
        .Method("PerpetualDarkness", &PlayerCollisions::PerpetualDarkness)
        .Method("TurnDarkOn", &PlayerCollisions::StartTurnDarkOn)
        .Method("TurnDarkOff", &PlayerCollisions::StartTurnDarkOff);
}

// reserved once the fields are in place: a copy from a template assigns the list
void PlayerCollisions::Awake() {
    pickedUpIds.reserve(kReservedPickups);
    character.Reset(GetComponent<PlayerCharacter>());
    input_.Reset(GetComponent<PlayerInput>());
}

void PlayerCollisions::Start() {
    // Clearing keeps the capacity reserved in Awake, so later pickups still add ids without
    // allocating.
    pickedUpIds.clear();
    SetDarkness(0, false);
}

// A false answer also records the id, so ask only when the pickup will follow. For id 42 the first
// call stores it and returns false; the next returns true until the list is cleared.
bool PlayerCollisions::CheckAlreadyPickedUp(int id) {
    if (std::find(pickedUpIds.begin(), pickedUpIds.end(), id) != pickedUpIds.end()) return true;
    pickedUpIds.push_back(id);
    return false;
}

// ---- contacts -----------------------------------------------------------------------------

void PlayerCollisions::OnTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.gameObject();
    // already eaten or collected this step, through another of the character's volumes
    if (o.destroyRequested()) return;
    const std::string& tag = o.tag;
    PlayerCharacter* c = character.get();
    if (tag == "Kill") {
        if (c) c->ShouldDie(o);
    } else if (tag == "Enemy") {
        // The stun is looked up at the moment of entry; a stunned enemy is simply not reported.
        if (c && !HoldsStunnedEnemy(o)) c->ShouldDie(o);
    } else if (tag == "Muffin") {
        PickUpItem(o, muffinPickup);
    } else if (tag == "Soup") {
        PickUpItem(o, soupPickup);
    } else if (tag == "Health") {
        PickUpItem(o, applePickup);
    } else if (tag == "Ludara") {
        EatMushroom(o);
    } else if (tag == "Water") {
        FallIntoWater();
    } else if (tag == "DarkOff") {
        LetThereBeLight();
    } else if (tag == "DarkOn") {
        PerpetualDarkness();
    } else if (tag == "Coin") {
        PickUpCoin(o);
    } else if (tag == "Checkpoint") {
        inCheckpoint = true;
        checkpointTriggering.Reset(&o);
    } else if (tag == "Powerup") {
        PickUpPowerup(o);
    }
}

// Leaving any checkpoint volume clears both, even while another one is still touched.
void PlayerCollisions::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Checkpoint")) return;
    inCheckpoint = false;
    checkpointTriggering.Reset();
}

void PlayerCollisions::PickUpItem(engine::Object& item, const engine::AudioClipAsset& sound) {
    if (CheckAlreadyPickedUp(item.instanceId())) return;
    // Played on the character, since the item itself is about to be destroyed.
    SoundManager::Play(sound, gameObject(), 1);
    // The inventory reads the item before destruction is requested; keep this order.
    HealthTargets::Of(world()).inventory().AddItem(item);
    world().Destroy(item);
}

void PlayerCollisions::PickUpCoin(engine::Object& coin) {
    if (CheckAlreadyPickedUp(coin.instanceId())) return;
    const Coin* worth = coin.GetComponent<Coin>();
    // A coin without a Coin component, or with a count of 0 or less, is still removed, but with no
    // sound, saving or animation. With 12 coins stored, a coin worth 5 stores 17 and animates 5.
    if (worth && worth->count > 0) {
        Data::SetCoinCount(Data::GetCoinCount() + worth->count); // saved at once
        SoundManager::Play(worth->sound, gameObject(), kCoinVolume);
        HealthTargets::Of(world()).hud().CoinAnimation(worth->count);
    }
    world().Destroy(coin);
}

void PlayerCollisions::PickUpPowerup(engine::Object& powerup) {
    if (CheckAlreadyPickedUp(powerup.instanceId())) return;
    HealthTargets::Of(world()).inventory().PickedUpPowerup(powerup);
    world().Destroy(powerup);
}

// Every mushroom is eaten, with no once-only check; a scrambled input stays as it is.
void PlayerCollisions::EatMushroom(engine::Object& mushroom) {
    SoundManager::Play(mushroomPickup, gameObject(), 1);
    if (PlayerInput* in = input_.get()) in->ScrambleControls();
    // With no id check here, this request is what stops a second volume of the character from
    // eating the same mushroom: OnTriggerEnter returns early once destruction is requested.
    world().Destroy(mushroom);
}

// The camera stops where it is while the character sinks; the water stays.
void PlayerCollisions::FallIntoWater() {
    if (FollowTarget* follow = MainCameraFollower(world())) {
        follow->FreezeX();
        follow->FreezeY();
    }
    if (PlayerCharacter* c = character.get()) c->DieImmediately();
}

// ---- darkness -----------------------------------------------------------------------------

float PlayerCollisions::darkness() const {
    // A hidden overlay may keep a nonzero alpha, so visibility decides first; an inactive parent
    // also gives 0. During a fade this is the alpha reached so far.
    engine::SpriteRenderer* dark = darkImage.get();
    return dark && dark->gameObject().activeInHierarchy() ? dark->color.a : 0.0f;
}

// The instant switches win over a fade that is running: the fade stops where it is and its
// sequence, whoever runs it, ends without touching the overlay.
void PlayerCollisions::SetDarkness(float alpha, bool shown) {
    fade_.Kill();
    // The counter tells a waiting fade that it was overtaken. A fade that noted 3 finds 4 when it
    // resumes and leaves the flag alone, which may by then belong to a newer fade.
    ++darknessSwitches_;
    darknessAnimState = false;
    engine::SpriteRenderer* dark = darkImage.get();
    // The fade state above is reset even when there is no overlay to change.
    if (!dark) return;
    dark->color.a = alpha;
    dark->gameObject().SetActive(shown);
}

void PlayerCollisions::LetThereBeLight() {
    SetDarkness(0, false);
}

void PlayerCollisions::PerpetualDarkness() {
    SetDarkness(1, true);
}

engine::Sequence PlayerCollisions::TurnDarkOn() {
    engine::SpriteRenderer* dark = darkImage.get();
    if (darknessAnimState || !dark) co_return;
    darknessAnimState = true;
    // Shown before the fade begins, because a hidden overlay would darken nothing.
    dark->gameObject().SetActive(true);
    // Noted before the wait, so that any instant switch during the fade shows up as a difference
    // afterwards.
    unsigned switches = darknessSwitches_;
    fade_ = engine::FadeSprite(*dark, 1, darknessAnimDuration);
    co_await fade_;
    if (switches == darknessSwitches_) darknessAnimState = false;
}

engine::Sequence PlayerCollisions::TurnDarkOff() {
    engine::SpriteRenderer* dark = darkImage.get();
    if (darknessAnimState || !dark) co_return;
    darknessAnimState = true;
    unsigned switches = darknessSwitches_;
    fade_ = engine::FadeSprite(*dark, 0, darknessAnimDuration);
    co_await fade_;
    // After an instant switch the overlay is no longer this fade's to hide: PerpetualDarkness, for
    // one, has just shown it at full alpha.
    if (switches != darknessSwitches_) co_return;
    // The reference is read again because the overlay may have gone during the wait. It is hidden
    // only after the fade, or the darkness would vanish at once.
    if (engine::SpriteRenderer* d = darkImage.get()) d->gameObject().SetActive(false);
    darknessAnimState = false;
}

} // namespace game
