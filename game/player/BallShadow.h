#pragma once
// BallShadow: keeps a shadow level under a rotating object by setting its world rotation to rot
// every frame.
#include "engine/core/Component.h"

namespace game {

class BallShadow : public engine::Behaviour {
public:
    float rot = 0; // world rotation, degrees about z

    static void Describe(engine::Fields<BallShadow>& f);
    void Update() override;
};

} // namespace game
