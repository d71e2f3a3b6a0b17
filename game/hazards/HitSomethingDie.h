#pragma once
// HitSomethingDie: on a falling drop, removes the drop's object as soon as its trigger meets the
// level's solid environment (layer "Environment"). Puddles, the character and anything else it
// passes through leave it falling.
#include "engine/core/Component.h"

namespace game {

class HitSomethingDie : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HitSomethingDie>&) {}

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    int environmentLayer_ = -1;
};

} // namespace game
