/*
 * Shows a panel for a set time or until told to hide it, through one shared instance. ShowSlowFor
 * starts SlowAnim, which uses the same ShowSlow and HideSlow that callers can use directly.
 */
#include "game/ui/SlowCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace game {

BRIMBLE_COMPONENT(SlowCanvas);

void SlowCanvas::Describe(engine::Fields<SlowCanvas>& f) {
    f.Public("slowPanel", &SlowCanvas::slowPanel)
        .Method("ShowSlowFor", &SlowCanvas::ShowSlowFor)
        .Method("ShowSlow", &SlowCanvas::ShowSlow)
        .Method("HideSlow", &SlowCanvas::HideSlow);
}

SlowCanvas* SlowCanvas::inst() {
    return Singleton<SlowCanvas>::Get("SlowCanvas");
}

void SlowCanvas::Awake() {
    // The panel is hidden here only if Register accepts this object as the shared one.
    if (Singleton<SlowCanvas>::Register(*this)) HideSlow();
}

void SlowCanvas::OnDestroy() {
    Singleton<SlowCanvas>::Unregister(*this);
}

void SlowCanvas::ShowSlowFor(float time) {
    StartSequence(SlowAnim(time));
}

void SlowCanvas::ShowSlow() {
    if (engine::Object* panel = slowPanel.get()) panel->SetActive(true);
}

void SlowCanvas::HideSlow() {
    if (engine::Object* panel = slowPanel.get()) panel->SetActive(false);
}

engine::Sequence SlowCanvas::SlowAnim(float time) {
    ShowSlow();
    // ShowSlowFor(2) keeps the panel up for two seconds; the wait suspends only this sequence, not
    // the caller.
    co_await engine::WaitSeconds(time);
    HideSlow();
    co_await engine::NextFrame();
}

} // namespace game
