#pragma once
// PauseScreenStandIn: what the HUD's pause button opens until the pause screen is built. It only
// writes a log line and counts the presses, so a test or a tester can see the button works.
#include "engine/core/Component.h"

namespace game {

class PauseScreenStandIn : public engine::Behaviour {
public:
    int opened = 0; // presses so far

    // Bound to the pause button.
    void Open();
    static void Describe(engine::Fields<PauseScreenStandIn>& f);
};

} // namespace game
