#pragma once
// MultiButton: one button of a set, worked with the jump action. Using it puts it out ("Ugasi") and
// reports it to its set (`buttonUse`, a MultiButtonUse found on that object's root or below); the
// set lights it again ("Upali") when a sequence goes wrong.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/UseWithJump.h"

namespace game {

class MultiButton : public engine::Behaviour, public UseWithJump {
public:
    engine::Ref<engine::Object> buttonUse; // the object of the set's MultiButtonUse

    void UseObject(engine::Object& caller) override;
    engine::Sequence DisableForTime() override;
    void ResetButton(); // lit again

    static void Describe(engine::Fields<MultiButton>& f);
};

} // namespace game
