/*
 * Rewrites the rects and font sizes of a panel's subtree from values recorded once, so that scale
 * tweens show in the layout. Capture walks the tree and fills widgets_; Apply then runs per frame
 * and starts from those records, so scales never compound.
 */
#include "game/ui/EndGameCanvasScaling.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace game {

void PanelScaling::Capture(engine::Object& root) {
    root_.Reset(&root);
    widgets_.clear();
    Add(root);
}

void PanelScaling::Add(engine::Object& o) {
    if (engine::RectTransform* rect = o.GetComponent<engine::RectTransform>()) {
        engine::Text* text = o.GetComponent<engine::Text>();
        widgets_.push_back({engine::Ref<engine::RectTransform>(rect), engine::Ref<engine::Text>(text),
                            rect->anchoredPosition, rect->sizeDelta, text ? text->fontSize : 0});
    }
    // Children are visited even when the object itself has no rect, because its scale still counts
    // for them.
    for (engine::Object* child : o.transform().children()) Add(*child);
}

float PanelScaling::ScaleAbove(const engine::Object& o) const {
    float s = 1;
    const engine::Object* top = root_.get();
    // Steps to the parent before multiplying, so the object's own scale is left out and the root's
    // is included: a root at 0.5 holding a group at 0.8 gives 0.4.
    for (const engine::Object* p = &o; p != top && (p = p->transform().parent());)
        s *= p->transform().localScale().x;
    return s;
}

void PanelScaling::Apply() const {
    if (!root_) return;
    for (const Widget& w : widgets_) {
        engine::RectTransform* rect = w.rect.get();
        if (!rect) continue;
        const engine::Object& o = rect->gameObject();
        float above = o.transform().parent() && &o != root_.get() ? ScaleAbove(o) : 1;
        float own = o.transform().localScale().x;
        // With 0.5 above and 1.2 of its own, an offset of 40 becomes 20 and a size of 100 becomes
        // 60.
        rect->anchoredPosition = w.position * above;
        rect->sizeDelta = w.size * (above * own);
        if (engine::Text* text = w.text.get())
            text->fontSize = int(std::lround(float(w.fontSize) * above * own));
    }
}

} // namespace game
