/*
 * With the debug tools on, starts a sequence that waits and then fires the listed calls in order,
 * wrapping each in a UiEvent of its own.
 */
#include "game/ui/DebugCalls.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GlobalSettings.h"

namespace game {

BRIMBLE_COMPONENT(DebugCalls);

void DebugCalls::Describe(engine::Fields<DebugCalls>& f) {
    f.Public("waitFrames", &DebugCalls::waitFrames).Public("calls", &DebugCalls::calls);
}

void DebugCalls::Start() {
    if (GlobalSettings::debugTools) StartSequence(Run());
}

engine::Sequence DebugCalls::Run() {
    // With waitFrames at 0 the loop is skipped and the first call goes out without a wait.
    for (int i = 0; i < waitFrames; ++i) co_await engine::NextFrame();
    for (const engine::UiCall& call : calls) {
        engine::UiEvent step;
        step.calls = {call};
        step.Invoke();
        co_await engine::NextFrame();
    }
}

} // namespace game
