#pragma once
// StunTrigger: the stomp zone on a walker's head. Only the character coming down onto it (falling
// as the contact begins) stuns the walker, and it bounces off; a jump up into it from below does
// nothing, and neither does a second stomp while the walker is still stunned.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Enemy;

class StunTrigger : public engine::Behaviour {
public:
    engine::Ref<Enemy> parent; // the walker; if empty, the Enemy on the parent object

    static void Describe(engine::Fields<StunTrigger>& f);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    Enemy* FindParent();
    bool reported_ = false;
};

} // namespace game
