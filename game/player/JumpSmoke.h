#pragma once
// JumpSmoke: the puff of an air jump, a child of the player character while idle. Its own
// animation calls DetachFromPlayer when the puff starts, so the smoke stays where the jump
// happened, and GetBackToPlayer when it is over.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerCharacter;

class JumpSmoke : public engine::Behaviour {
public:
    engine::Vec3 offsetToPlayer{0, -0.2f, 0};
    engine::Ref<PlayerCharacter> player;

    static void Describe(engine::Fields<JumpSmoke>& f);

    void DetachFromPlayer();
    void GetBackToPlayer();
};

} // namespace game
