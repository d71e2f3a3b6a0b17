/*
 * Overwrites the world rotation on each Update, so rotation inherited from a turning parent
 * doesn't show.
 */
#include "game/player/BallShadow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace game {

void BallShadow::Describe(engine::Fields<BallShadow>& f) {
    f.Public("rot", &BallShadow::rot);
}

void BallShadow::Update() {
    transform().SetRotation(rot);
}

BRIMBLE_COMPONENT(BallShadow);

} // namespace game
