#pragma once
// EnemyLimiter: an invisible turn marker for walkers and owls. Its object carries the tag
// "EnemyLimiter" and a trigger; the child "TmpImage" shows it in the level editor and is hidden
// when the level plays.
#include "engine/core/Component.h"

namespace game {

class EnemyLimiter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyLimiter>&) {}
    void Start() override;
};

} // namespace game
