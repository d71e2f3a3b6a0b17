/*
 * Breaks the parent object when a fat character falls fast enough onto this trigger. Awake gathers
 * the parent, its solid collider and this trigger; Start and OnTriggerEnter do nothing without the
 * parent. An accepted landing records the smash, bounces the character, breaks or hides the parent
 * and then frees the hidden item. For checkpoints, `destroyed` is copied to `alreadyDestroyed`,
 * from which the animator and colliders are set again.
 */
#include "game/mechanisms/FatDestroy.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/core/Singleton.h"
#include "game/mechanisms/InBox.h"
#include "game/mechanisms/LevelFault.h"
#include "game/player/PlayerCharacter.h"

namespace game {

BRIMBLE_COMPONENT(FatDestroy);

float FatDestroy::fatDestroyLastTime = 0;
// The clock is static and outlives a level. Left at 120 while world time restarted near 0, it
// would give a negative difference below and refuse every smash until time caught up.
static const bool kSmashClockReset = AddSingletonReset([] { FatDestroy::fatDestroyLastTime = 0; });

void FatDestroy::Describe(engine::Fields<FatDestroy>& f) {
    (void)kSmashClockReset;
    f.Public("inBoxObject", &FatDestroy::inBoxObject)
        .Public("animator", &FatDestroy::animator)
        .Public("sound", &FatDestroy::sound)
        .Public("destroyed", &FatDestroy::destroyed)
        .Public("alreadyDestroyed", &FatDestroy::alreadyDestroyed)
        .Method("DestroyWithAnim", &FatDestroy::DestroyWithAnim)
        .Method("SaveForChekpoint", &FatDestroy::SaveForChekpoint)
        .Method("OnCheckpoint", &FatDestroy::OnCheckpoint);
}

void FatDestroy::Awake() {
    parent_.Reset(transform().parent());
    trigger_.Reset(GetComponent<engine::Collider>());
    if (!parent_) {
        ReportLevelFault("FatDestroy", gameObject(), "has no parent object (the breakable); it stays inert");
        return;
    }
    // Takes just the first solid collider of the parent; SetBoxes would leave a second one
    // switched on.
    for (const auto& c : parent_->components())
        if (auto* box = dynamic_cast<engine::Collider*>(c.get()); box && !box->isTrigger) {
            solidBox_.Reset(box);
            break;
        }
}

void FatDestroy::Start() {
    InBox* content = inBoxObject.get();
    engine::Object* item = content ? content->parent.get() : nullptr;
    if (!item || !parent_) return;
    // Centres the item on the breakable but keeps its own depth: breakable at (3, 2, 0) and item z
    // 5 give (3, 2, 5).
    engine::Vec3 to = parent_->transform().position();
    engine::Vec3 at = item->transform().position();
    item->transform().SetPosition({to.x, to.y, at.z});
}

void FatDestroy::OnEnable() {
    SetBoxes(true);
}

void FatDestroy::SetBoxes(bool on) {
    if (engine::Collider* box = solidBox_.get()) box->SetEnabled(on);
    if (engine::Collider* box = trigger_.get()) box->SetEnabled(on);
}

// The tag may sit on the collider's object or on its root, but PlayerCharacter is looked up on the
// root alone. Falling is negative y, so -7 passes and exactly -6 does not.
bool FatDestroy::IsHardFatLanding(const engine::Collider& other) const {
    const engine::Object& o = other.gameObject();
    engine::Object* root = o.transform().root();
    if (!o.CompareTag("Player") && !(root && root->CompareTag("Player"))) return false;
    const auto* character = root ? root->GetComponent<PlayerCharacter>() : nullptr;
    if (!character || !character->GetFat()) return false;
    const engine::Rigidbody* body = other.attachedRigidbody();
    return body && body->velocity().y < kSmashSpeed;
}

void FatDestroy::OnTriggerEnter(engine::Collider& other) {
    if (!parent_ || !IsHardFatLanding(other)) return;
    float now = world().clock().time;
    // After a smash at 10.0, one at 10.9 is refused and one at 11.0 passes. The starting value 0
    // also holds back the first second of the clock.
    if (now - fatDestroyLastTime < kSmashInterval) return;

    destroyed = true;
    fatDestroyLastTime = now;
    SoundManager::Play(sound, gameObject());
    if (auto* body = other.attachedRigidbody()) body->SetVelocity({body->velocity().x, kBounceSpeed});

    if (animator)
        DestroyWithAnim();
    else
        parent_->SetActive(false);
    // InBox::Activate returns early if its object is inactive in the hierarchy, so where the
    // parent is simply hidden, the item must not be placed under it.
    if (InBox* content = inBoxObject.get()) content->Activate();
}

void FatDestroy::DestroyWithAnim() {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Destroy");
    SetBoxes(false);
}

void FatDestroy::SaveForChekpoint() {
    alreadyDestroyed = destroyed;
}

// The restore put back the fields; what the fields do not carry (the animator's state) follows them.
void FatDestroy::OnCheckpoint() {
    engine::Animator* a = animator.get();
    if (!a) return;
    if (alreadyDestroyed) {
        DestroyWithAnim();
    } else {
        // Clears a "Destroy" still pending, so it cannot fire again once the resting state plays.
        a->ResetTrigger("Destroy");
        a->Play(kWholeState);
        SetBoxes(true);
    }
}

} // namespace game
