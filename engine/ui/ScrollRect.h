#pragma once
// A vertical (or horizontal) scroll view: its content moves with drags and the mouse wheel and is
// kept inside the view.
#include "engine/core/Component.h"

namespace engine {

class ScrollRect : public Behaviour {
public:
    Ref<Object> content;
    bool vertical = true;
    bool horizontal = false;
    float scrollSensitivity = 40; // canvas units per wheel step

    void OnBeginDrag(Vec2 screen);
    void OnDrag(Vec2 screen);
    void Scroll(float wheelSteps); // positive scrolls up (towards the top of the content)
    // 1 at the top of the content, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float p);

    static void Describe(Fields<ScrollRect>& f);

private:
    void MoveContent(Vec2 canvasDelta);
    Vec2 lastPointer_{};
};

} // namespace engine
