/*
 * Flashes a damage overlay by driving the alpha of one canvas group: fade in, hold, fade out. A
 * new call replaces the running flash instead of queueing behind it.
 */
#include "game/ui/DamageCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/core/Singleton.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(DamageCanvas);

void DamageCanvas::Describe(engine::Fields<DamageCanvas>& f) {
    f.Public("group", &DamageCanvas::group)
        .Public("fadeInTime", &DamageCanvas::fadeInTime)
        .Public("fadeOutShare", &DamageCanvas::fadeOutShare)
        .Method("ShowDamageFor", &DamageCanvas::ShowDamageFor);
}

DamageCanvas* DamageCanvas::inst() {
    return Singleton<DamageCanvas>::Get("DamageCanvas");
}

void DamageCanvas::Awake() {
    if (!Singleton<DamageCanvas>::Register(*this)) return;
    if (engine::CanvasGroup* g = group.get()) g->alpha = 0;
}

void DamageCanvas::OnDestroy() {
    Singleton<DamageCanvas>::Unregister(*this);
}

void DamageCanvas::ShowDamageFor(float time) {
    StopAllSequences();
    // The tween is killed as well, so the old fade cannot write alpha against the new one.
    fade_.Kill();
    StartSequence(Flash(std::max(time, 0.0f)));
}

engine::Sequence DamageCanvas::Flash(float time) {
    // With fadeInTime 0.1 and fadeOutShare 0.5, a time of 1 gives 0.1 in, 0.4 held and 0.5 out; a
    // time of 0.05 goes wholly to the fade in.
    float in = std::min(fadeInTime, time), out = std::clamp(time * fadeOutShare, 0.0f, time - in);
    co_await FadeTo(1, in);
    co_await engine::WaitSeconds(time - in - out);
    co_await FadeTo(0, out);
}

engine::TweenHandle DamageCanvas::FadeTo(float alpha, float duration) {
    engine::Ref<engine::CanvasGroup> ref = group;
    // Starts from the alpha of the moment, so a flash cut short by a new one brightens from where
    // it was.
    fade_ = engine::Tweens::Value([ref] { return ref ? ref->alpha : 0.0f; },
                                  [ref](float a) {
                                      if (engine::CanvasGroup* g = ref.get()) g->alpha = a;
                                  },
                                  alpha, duration);
    return fade_;
}

} // namespace game
