/*
 * Moves a content element inside this object's own rectangle in response to drags and wheel steps.
 * Both go through MoveContent, which applies the movement and then pulls the content back so that
 * it keeps covering the view. The normalized position expresses the vertical scroll as 1 at the
 * top and 0 at the bottom. All of it works by changing the content's anchoredPosition.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

BRIMBLE_COMPONENT(ScrollRect);

void ScrollRect::Describe(Fields<ScrollRect>& f) {
    f.Public("content", &ScrollRect::content)
        .Public("vertical", &ScrollRect::vertical)
        .Public("horizontal", &ScrollRect::horizontal)
        .Public("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void ScrollRect::OnBeginDrag(Vec2 screen) {
    // OnDrag moves by the difference from this point, so a drag has to begin here or it would
    // jump.
    lastPointer_ = screen;
}

void ScrollRect::OnDrag(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    float scale = c ? c->scaleFactor() : 1.0f;
    // Pointer positions are in pixels and the content moves in canvas units: 30 pixels at scale 2
    // are 15 units.
    MoveContent((screen - lastPointer_) / scale);
    lastPointer_ = screen;
}

void ScrollRect::Scroll(float wheelSteps) {
    // Y points up, so positive steps lower the content and reveal what is nearer its top.
    MoveContent({0, -wheelSteps * scrollSensitivity});
}

void ScrollRect::MoveContent(Vec2 delta) {
    Object* c = content.get();
    auto* view = GetComponent<RectTransform>();
    auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt || !view) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    rt->anchoredPosition += delta;
    // keep the content inside the view: its top not below the view's top, its bottom not above the view's
    // bottom
    Rect v = view->CanvasRect(), r = rt->CanvasRect();
    if (vertical) {
        // For a view from 0 to 100 and content 250 high, overflow is 150 and the content's top may
        // lie between 100 and 250; a drag to 270 is shifted back by 20. Content shorter than the
        // view has no overflow and is held at the view's top.
        float overflow = std::max(0.0f, r.height - v.height);
        float top = r.y + r.height, viewTop = v.y + v.height;
        float shift = 0;
        if (top < viewTop)
            shift = viewTop - top;
        else if (top > viewTop + overflow)
            shift = viewTop + overflow - top;
        rt->anchoredPosition.y += shift;
    }
    if (horizontal) {
        // The same limits for the left edge, which may lie between v.x - overflow and v.x; narrow
        // content stays at the view's left.
        float overflow = std::max(0.0f, r.width - v.width);
        float shift = 0;
        if (r.x > v.x)
            shift = v.x - r.x;
        else if (r.x < v.x - overflow)
            shift = v.x - overflow - r.x;
        rt->anchoredPosition.x += shift;
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    Object* c = content.get();
    auto* view = GetComponent<RectTransform>();
    auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt || !view) return 1;
    Rect v = view->CanvasRect(), r = rt->CanvasRect();
    float overflow = r.height - v.height;
    // Content that fits counts as being at the top, and the division below never sees zero.
    if (overflow <= 0) return 1;
    float scrolled = (r.y + r.height) - (v.y + v.height); // 0 at the top, overflow at the bottom
    // With an overflow of 150 and 30 scrolled, the result is 0.8.
    return 1 - Clamp01(scrolled / overflow);
}

// The inverse of the getter: 0.8 with an overflow of 150 asks for 30 units scrolled. The vertical
// flag is not consulted, so it also works where dragging is horizontal only.
void ScrollRect::SetVerticalNormalizedPosition(float p) {
    Object* c = content.get();
    auto* view = GetComponent<RectTransform>();
    auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt || !view) return;
    Rect v = view->CanvasRect(), r = rt->CanvasRect();
    float overflow = std::max(0.0f, r.height - v.height);
    float wanted = (1 - Clamp01(p)) * overflow;
    float scrolled = (r.y + r.height) - (v.y + v.height);
    // Adds just the missing distance, which works for whatever anchors and pivot the content has.
    rt->anchoredPosition.y += wanted - scrolled;
}

} // namespace engine
