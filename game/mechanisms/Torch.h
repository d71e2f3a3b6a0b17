#pragma once
// Torch: a candle the character lights and puts out with the jump action ("Upali" / "Ugasi" on its
// animation controller, whose layer 0 rests in "Gori" while burning and "Ugasen" while out). A
// light-bringer also lifts the darkness around the character when lit and brings it back when put
// out, and ignores use while its animation is between the two.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"
#include "game/player/UseWithJump.h"

namespace game {

enum class TorchState { On = 0, Off = 1 };

class Torch : public engine::Behaviour, public UseWithJump {
public:
    TorchState state = TorchState::On;
    bool isLightBringer = false;

    void Start() override;
    void UseObject(engine::Object& caller) override;
    engine::Sequence DisableForTime() override;

    static void Describe(engine::Fields<Torch>& f);
};

} // namespace game
