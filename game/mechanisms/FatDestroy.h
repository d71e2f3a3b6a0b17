#pragma once
// FatDestroy: the trigger of a breakable floor or box, on a child of the breakable; the parent
// object carries the solid box. A fat character dropping onto it faster than 6 units a second
// smashes it: it bounces up at 4, the parent plays "Destroy" (its solid box and this trigger go
// off) or, without an animator, is simply hidden, and the item hidden inside (inBoxObject) pops out.
// All breakables share one clock: one smash a second in the whole level, in game time.
//
// Checkpoints call SaveForChekpoint when they snapshot the breakable and OnCheckpoint after
// restoring it (by name): a breakable smashed before the checkpoint stays smashed, one smashed
// later comes back whole (its animator back in the resting state "Whole").
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class Object;
} // namespace engine

namespace game {

class InBox;

class FatDestroy : public engine::Behaviour {
public:
    static constexpr float kSmashSpeed = -6;   // the fall must be faster than this, units a second
    static constexpr float kBounceSpeed = 4;   // upward speed given to the character on a smash
    static constexpr float kSmashInterval = 1; // seconds between two smashes anywhere in the level
    static constexpr const char* kWholeState = "Whole";

    // Game time of the last smash by any breakable.
    static float fatDestroyLastTime;

    engine::Ref<InBox> inBoxObject;         // the hidden item freed by the smash (optional)
    engine::Ref<engine::Animator> animator; // plays "Destroy"; without one the parent is hidden
    engine::AudioClipAsset sound;           // played on the smash
    bool destroyed = false;                 // smashed in this life of the level
    bool alreadyDestroyed = false;          // `destroyed` when the last checkpoint was taken

    static void Describe(engine::Fields<FatDestroy>& f);

    // Fires "Destroy" and switches off the parent's solid box and this trigger.
    void DestroyWithAnim();
    void SaveForChekpoint();
    void OnCheckpoint();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool IsHardFatLanding(const engine::Collider& other) const;
    void SetBoxes(bool on);

    engine::Ref<engine::Object> parent_;
    engine::Ref<engine::Collider> solidBox_; // the parent's
    engine::Ref<engine::Collider> trigger_;  // this object's
};

} // namespace game
