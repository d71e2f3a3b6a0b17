#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistry.h"
#include "engine/ui/UiRenderer.h"

#include <cmath>

namespace engine {

BRIMBLE_COMPONENT(Canvas);
BRIMBLE_COMPONENT(CanvasGroup);

void Canvas::Describe(Fields<Canvas>& f) {
    f.Public("referenceResolution", &Canvas::referenceResolution)
        .Public("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Public("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    world().GetService<UiRegistry>().Join(*this);
    // the first canvas starts the UI's drawing and its pointer handling
    world().GetService<UiRenderer>();
    world().GetService<EventSystem>();
}

void Canvas::OnDisable() {
    world().GetService<UiRegistry>().Leave(*this);
}

float Canvas::scaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // blend in log space so that width and height count alike
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Public("alpha", &CanvasGroup::alpha)
        .Public("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Public("interactable", &CanvasGroup::interactable)
        .Public("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <class Fn> void ForGroups(const Object& o, Fn&& fn) {
    for (const Object* p = &o; p; p = p->transform().parent()) {
        bool stop = false;
        for (auto& c : p->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            fn(*g);
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const Object& o) {
    float a = 1;
    ForGroups(o, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const Object& o) {
    bool blocks = true;
    ForGroups(o, [&](CanvasGroup& g) { blocks &= g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::Interactable(const Object& o) {
    bool on = true;
    ForGroups(o, [&](CanvasGroup& g) { on &= g.interactable; });
    return on;
}

} // namespace engine
