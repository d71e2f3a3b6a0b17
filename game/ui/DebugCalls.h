#pragma once
// DebugCalls: calls that a testers' scene makes on its own, one a frame after `waitFrames`, to
// put a screen into a state that a window run cannot click its way to (the screenshots of the
// world map and the recipe book). Only with --debug; otherwise it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace game {

class DebugCalls : public engine::Behaviour {
public:
    int waitFrames = 2;
    std::vector<engine::UiCall> calls; // as a button binds them: target, component, method, arg

    void Start() override;
    static void Describe(engine::Fields<DebugCalls>& f);

private:
    engine::Sequence Run();
};

} // namespace game
