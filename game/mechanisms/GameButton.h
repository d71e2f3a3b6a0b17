#pragma once
// GameButton: a button the character or an enemy (tag "Player" or "Enemy") presses by stepping on
// it (its trigger). Each press flips `state` and shows the matching sprite, plays the click, waits
// `timeDelay` seconds of game time, then uses the targets (the Usable on the target or its children,
// else on the target's root object or below it) and, with `peek`, points the camera at what it
// moved while the character's input is held. A press during a running sequence is ignored; so is
// every press after the first of a one-shot button (`useOnce`). A button with no target at all is
// reported once when it starts and does nothing. A checkpoint brings back `state` and `alreadyUsed`.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/progress/SaveStateExt.h"

namespace engine {
class Collider;
}

namespace game {

class GameButton : public SaveStateExt {
public:
    // The wait after the targets are used before the button can be pressed again.
    static constexpr float kRearmSeconds = 0.2f;

    engine::AudioClipAsset clickSound;
    bool state = true;                                         // flips on every press
    engine::Ref<engine::Object> spriteEnabled, spriteDisabled; // shown while state is true / false
    engine::Ref<engine::Object> usableObject;
    TargetList objectsArray;
    bool useOnce = false;
    bool alreadyUsed = false; // a one-shot button has acted
    float timeDelay = 0;      // seconds between the press and the use of the targets
    bool clearOneWay = false; // also clear the one-way flag of the target's elevator
    bool peek = false;
    engine::Ref<engine::Object> peekTarget; // falls back to the targets
    float peekDuration = 2;

    bool working() const { return working_; }

    void OnEnable() override;
    void Start() override;
    // A checkpoint brought `state` back: show its picture.
    void LoadState() override { RefreshSprites(); }
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Sequence callClicked();
    void UseTheObject(engine::Object& target);

    static void Describe(engine::Fields<GameButton>& f);

private:
    void RefreshSprites();

    bool working_ = false;
    bool inert_ = false; // no target: reported when it started
};

} // namespace game
