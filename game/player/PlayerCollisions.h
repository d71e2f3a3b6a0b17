#pragma once
// PlayerCollisions: what a trigger contact of the player character does, by the other object's
// tag. Killing objects and awake enemies are reported to PlayerCharacter as harm; muffins, soups,
// apples, power-ups and coins are collected once each (by instance id); a mushroom scrambles the
// controls; water kills at once (or the shield rescues); "DarkOn" and "DarkOff" volumes switch the
// darkness; a checkpoint volume is remembered while the character stands in it. Carrots and secret
// ingredients are ScoreKeeping's.
//
// It also owns the darkness overlay, a sprite in front of everything that covers the view: shown
// at once (PerpetualDarkness), hidden at once (LetThereBeLight), or faded in and out over
// darknessAnimDuration by the torches and buttons (TurnDarkOn, TurnDarkOff); a fade asked for
// during a fade is dropped.
//
// A contact allocates nothing: the collected ids live in a list reserved when the object is made.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlayerCharacter;
class PlayerInput;

class PlayerCollisions : public engine::Behaviour {
public:
    static constexpr int kReservedPickups = 256; // more than any level holds

    engine::Ref<engine::SpriteRenderer> darkImage; // the darkness overlay
    engine::Ref<PlayerCharacter> character;
    bool inCheckpoint = false; // the character is inside a checkpoint volume
    // That checkpoint's object (the matches item lights it); a Checkpoint once checkpoints are built.
    engine::Ref<engine::Object> checkpointTriggering;
    engine::AudioClipAsset muffinPickup, soupPickup, applePickup, mushroomPickup;
    std::vector<int> pickedUpIds; // instance ids of the objects collected
    float darknessAnimDuration = 0.66f;
    bool darknessAnimState = false; // a darkness fade is running

    // True when id was collected before; otherwise remembers it and returns false.
    bool CheckAlreadyPickedUp(int id);
    // A checkpoint restore brings the collected objects back: forget them.
    void ResetOnCheckpointLoad() { pickedUpIds.clear(); }

    void LetThereBeLight();
    void PerpetualDarkness();
    engine::Sequence TurnDarkOn();
    engine::Sequence TurnDarkOff();
    // The two fades started on this component (for callers that cannot own a sequence).
    void StartTurnDarkOn() { StartSequence(TurnDarkOn()); }
    void StartTurnDarkOff() { StartSequence(TurnDarkOff()); }
    // The overlay's opacity: 0 while hidden.
    float darkness() const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::Fields<PlayerCollisions>& f);

private:
    void PickUpItem(engine::Object& item, const engine::AudioClipAsset& sound);
    void PickUpCoin(engine::Object& coin);
    void PickUpPowerup(engine::Object& powerup);
    void EatMushroom(engine::Object& mushroom);
    void FallIntoWater();
    void SetDarkness(float alpha, bool shown);

    engine::Ref<PlayerInput> input_;
    engine::TweenHandle fade_;
    unsigned darknessSwitches_ = 0; // counts the instant switches, which end a running fade
};

} // namespace game
