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

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
    // a canvas fills the screen
    if (Canvas* own = GetComponent<Canvas>()) {
        Vec2 s = own->size();
        return {0, 0, s.x, s.y};
    }
    Rect parent{};
    const RectTransform* parentRect = nullptr;
    for (Object* p = gameObject().transform().parent(); p; p = p->transform().parent())
        if ((parentRect = p->GetComponent<RectTransform>())) break;
    if (parentRect) {
        parent = parentRect->CanvasRect();
    } else if (Canvas* c = canvas()) {
        Vec2 s = c->size();
        parent = {0, 0, s.x, s.y};
    }
    Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 reference{Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pivotPoint = reference + anchoredPosition;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::SetFullStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

} // namespace engine
