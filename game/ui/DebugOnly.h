#pragma once
// DebugOnly: an object for testers (a level list, a shortcut button) that stays switched off
// unless the game runs with --debug.
#include "engine/core/Component.h"

namespace game {

class DebugOnly : public engine::Behaviour {
public:
    void Awake() override;
    static void Describe(engine::Fields<DebugOnly>& f);
};

} // namespace game
