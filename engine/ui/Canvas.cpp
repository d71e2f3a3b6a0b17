/*
 * Ties canvases and canvas groups to the world's UiRegistry and works out how canvas units relate
 * to screen pixels. Both components join the registry when enabled and leave it when disabled, so
 * it lists just the ones in use. A canvas derives its scale from the current screen size on each
 * call, and its size in units follows from that scale. The static group queries pass the question
 * on to the registry.
 */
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
    // Guards the divisions and logarithms below; the fallback of 1 also keeps size() from dividing
    // by zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // blend in log space so that width and height count alike
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    // With a 1280x720 reference, a 2560x720 screen and a match of 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the scale is about 1.41. A plain average of the ratios would give 1.5.
    return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    // A 2560x1440 screen at scale 2 is 1280x720 units, so layouts see the reference size.
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Public("alpha", &CanvasGroup::alpha)
        .Public("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Public("interactable", &CanvasGroup::interactable)
        .Public("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::OnEnable() {
    world().GetService<UiRegistry>().Join(*this);
}

void CanvasGroup::OnDisable() {
    world().GetService<UiRegistry>().Leave(*this);
}

// Without a registry no group has been switched on, so none counts.
float CanvasGroup::EffectiveAlpha(const Object& o) {
    const auto* ui = o.world().FindService<UiRegistry>();
    return ui ? ui->GroupAlpha(o) : 1;
}

bool CanvasGroup::BlocksRaycasts(const Object& o) {
    const auto* ui = o.world().FindService<UiRegistry>();
    // A missing registry gives the defaults of a group: raycasts are blocked and, in the query
    // below, widgets are interactable.
    return !ui || ui->GroupsBlockRaycasts(o);
}

bool CanvasGroup::Interactable(const Object& o) {
    const auto* ui = o.world().FindService<UiRegistry>();
    return !ui || ui->GroupsInteractable(o);
}

} // namespace engine
