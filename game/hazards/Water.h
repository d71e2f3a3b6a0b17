#pragma once
// Water: water that costs the character a life on touch (reported as harm, so blinking and a
// shield spare it). Water tagged "Water" kills at once through the character's own contacts
// instead; put this component on water that is not.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerCharacter;

class Water : public engine::Behaviour {
public:
    engine::Ref<PlayerCharacter> player; // the character that touched it last

    static void Describe(engine::Fields<Water>& f);

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
