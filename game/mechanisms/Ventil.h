#pragma once
// Ventil: a wall switch (a tap) worked with the jump action. Each use flips `state` and shows the
// matching sprite, clicks, waits `timeDelay` seconds of game time, uses the targets (the Usable on
// each target's root object or below) and, with `peek`, shows what it moved while the character's
// input is held. A use during a running turn is ignored; a one-shot switch (`useOnce`) turns once
// and then switches itself off. A switch with no target at all is reported once when it starts and
// does nothing.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/player/UseWithJump.h"

namespace game {

class Ventil : public engine::Behaviour, public UseWithJump {
public:
    engine::AudioClipAsset clickSound;
    bool state = true;
    engine::Ref<engine::Object> spriteEnabled, spriteDisabled;
    engine::Ref<engine::Object> usableObject;
    TargetList objectsArray;
    bool useOnce = false;
    float timeDelay = 0;
    bool clearOneWay = false;
    bool peek = false;
    engine::Ref<engine::Object> peekTarget;
    float peekDuration = 2;

    bool working() const { return working_; }

    void OnEnable() override;
    void Start() override;
    void UseObject(engine::Object& caller) override;
    engine::Sequence DisableForTime() override;
    engine::Sequence callClicked();

    static void Describe(engine::Fields<Ventil>& f);

private:
    void RefreshSprites();

    bool working_ = false;
    bool used_ = false;
    bool inert_ = false;
};

} // namespace game
