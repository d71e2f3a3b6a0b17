#pragma once
// TorchLever: a lever worked with the jump action. Each use swings it ("Pokreni"), plays its sound
// and uses the targets (the Usable on each target's root object or below); with `peek` the camera
// then shows what it moved while the character's input is held, which also keeps the lever from
// being used again meanwhile. A lever with no target at all is reported once when it starts and
// does nothing.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/mechanisms/SwitchTargets.h"
#include "game/player/UseWithJump.h"

namespace game {

class TorchLever : public engine::Behaviour, public UseWithJump {
public:
    engine::Ref<engine::Object> usableObject;
    TargetList objectsArray;
    engine::AudioClipAsset sound;
    bool peek = false;
    engine::Ref<engine::Object> peekTarget;
    float peekDuration = 2;

    void Start() override;
    void UseObject(engine::Object& caller) override;
    engine::Sequence DisableForTime() override;
    engine::Sequence UseTheObject();

    static void Describe(engine::Fields<TorchLever>& f);

private:
    bool inert_ = false;
};

} // namespace game
