/*
 * Stacks the children of layout groups in a column or a row by writing their RectTransforms.
 * Groups join the UiRegistry while enabled, and the event system calls Apply on them. Each Apply
 * walks the eligible children in order, takes a preferred size for each and advances a running
 * offset by size and spacing. With fitContent that offset finally becomes the group's own size.
 */
#include "engine/ui/Layout.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

BRIMBLE_COMPONENT(LayoutElement);
BRIMBLE_COMPONENT(VerticalLayoutGroup);
BRIMBLE_COMPONENT(HorizontalLayoutGroup);

void LayoutElement::Describe(Fields<LayoutElement>& f) {
    f.Public("preferredWidth", &LayoutElement::preferredWidth)
        .Public("preferredHeight", &LayoutElement::preferredHeight)
        .Public("ignoreLayout", &LayoutElement::ignoreLayout);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& f) {
    f.Public("spacing", &LayoutGroup::spacing)
        .Public("paddingLeft", &LayoutGroup::paddingLeft)
        .Public("paddingRight", &LayoutGroup::paddingRight)
        .Public("paddingTop", &LayoutGroup::paddingTop)
        .Public("paddingBottom", &LayoutGroup::paddingBottom)
        .Public("childControlSize", &LayoutGroup::childControlSize)
        .Public("fitContent", &LayoutGroup::fitContent);
}

void VerticalLayoutGroup::Describe(Fields<VerticalLayoutGroup>& f) {
    f.Base<LayoutGroup>();
}
void HorizontalLayoutGroup::Describe(Fields<HorizontalLayoutGroup>& f) {
    f.Base<LayoutGroup>();
}

void LayoutGroup::OnEnable() {
    world().GetService<UiRegistry>().Join(*this);
}
void LayoutGroup::OnDisable() {
    world().GetService<UiRegistry>().Leave(*this);
}

namespace {

Vec2 PreferredSize(Object& child, RectTransform& rt) {
    // an element anchored at one point is as big as its size delta; a stretched one as its rectangle
    Vec2 size = rt.sizeDelta;
    // Apply sets both anchors to the same point and stores the size in sizeDelta, so a child that
    // was stretched takes this branch only until its first layout; later passes read the stored
    // size back.
    if (!(rt.anchorMin == rt.anchorMax)) {
        Rect r = rt.CanvasRect();
        size = {r.width, r.height};
    }
    if (auto* le = child.GetComponent<LayoutElement>()) {
        // A negative value means unset, so 0 is a real size and collapses the element.
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

template <class Fn> void ForLaidOutChildren(Object& group, Fn&& fn) {
    for (Object* child : group.transform().children()) {
        // Children skipped in this loop take no space and add no spacing, and their rectangles are
        // left as they are.
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        fn(*child, *rt);
    }
}

} // namespace

void VerticalLayoutGroup::Apply() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    float width = own->CanvasRect().width;
    float y = paddingTop;
    bool first = true;
    ForLaidOutChildren(gameObject(), [&](Object& child, RectTransform& rt) {
        Vec2 size = PreferredSize(child, rt);
        // Spacing goes between children, not before the first or after the last.
        if (!first) y += spacing;
        first = false;
        // Anchors and pivot all go to the parent's top-left corner, so anchoredPosition is simply
        // the offset of the child's own top-left corner. Y points up, hence the negated offset
        // below.
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        // Replaces the preferred width with what the padding leaves of the group's width.
        if (childControlSize) size.x = width - paddingLeft - paddingRight;
        rt.sizeDelta = size;
        rt.anchoredPosition = {paddingLeft, -y};
        y += size.y;
    });
    // With top and bottom padding 10, spacing 5 and children 30 and 40 high, the children sit at
    // -10 and -45, y ends at 85 and the group becomes 95 high. This is the full height only if the
    // group's own vertical anchors coincide; otherwise sizeDelta is added to the stretched span.
    if (fitContent) own->sizeDelta.y = y + paddingBottom;
}

// Same scheme as the vertical group with the axes swapped: x accumulates to the right and
// childControlSize sets the height.
void HorizontalLayoutGroup::Apply() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    float height = own->CanvasRect().height;
    float x = paddingLeft;
    bool first = true;
    ForLaidOutChildren(gameObject(), [&](Object& child, RectTransform& rt) {
        Vec2 size = PreferredSize(child, rt);
        if (!first) x += spacing;
        first = false;
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        if (childControlSize) size.y = height - paddingTop - paddingBottom;
        rt.sizeDelta = size;
        rt.anchoredPosition = {x, -paddingTop};
        x += size.x;
    });
    // Without any laid out children this leaves just the left and right padding.
    if (fitContent) own->sizeDelta.x = x + paddingRight;
}

} // namespace engine
