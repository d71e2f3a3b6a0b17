/*
 * Resolves a UI element's anchors, pivot and offsets into a rectangle. CanvasRect recurses through
 * the nearest ancestors that have a RectTransform until it reaches a canvas, recomputing the chain
 * on each call, so changed fields show at once. ScreenRect scales that result to pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

BRIMBLE_COMPONENT(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Public("anchorMin", &RectTransform::anchorMin)
        .Public("anchorMax", &RectTransform::anchorMax)
        .Public("pivot", &RectTransform::pivot)
        .Public("anchoredPosition", &RectTransform::anchoredPosition)
        .Public("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect RectTransform::CanvasRect() const {
    // a canvas fills the screen, shifted by its object's position: a screen parked far away is
    // out of view and out of reach of the pointer
    auto canvasArea = [](const Canvas& c) {
        Vec2 s = c.size();
        Vec3 p = c.transform().position();
        return Rect{p.x, p.y, s.x, s.y};
    };
    // On the canvas's own object the anchors and sizes are ignored; this also ends the recursion.
    if (Canvas* own = GetComponent<Canvas>()) return canvasArea(*own);
    Rect parent{};
    const RectTransform* parentRect = nullptr;
    // Ancestors without a RectTransform are skipped, so plain grouping objects do not affect
    // placement. If neither a parent rectangle nor a canvas is found, parent stays zero and the
    // anchors have no effect.
    for (Object* p = gameObject().transform().parent(); p; p = p->transform().parent())
        if ((parentRect = p->GetComponent<RectTransform>())) break;
    if (parentRect) {
        parent = parentRect->CanvasRect();
    } else if (Canvas* c = canvas()) {
        parent = canvasArea(*c);
    }
    Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // With equal anchors the size is sizeDelta itself; with stretched ones it is a correction, so
    // -20 leaves the element 20 units smaller than the anchored span.
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 reference{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pivotPoint = reference + anchoredPosition;
    // In an 800x600 parent at (0, 0), a 100x100 element with centred anchors and pivot and
    // position (10, 0) has its pivot at (410, 300) and its corner at (360, 250).
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// The pivot is left alone: with a zero size delta and position it cancels out of the rectangle.
void RectTransform::SetFullStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace engine
