#pragma once
// RectTransform: a UI element's rectangle, placed by anchors (fractions of the parent's
// rectangle), a pivot, an anchored position and a size delta, in canvas units. Canvas units are
// screen pixels divided by the canvas scale; the origin is the bottom-left corner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The rectangle in canvas units (from the canvas's bottom-left corner).
    Rect CanvasRect() const;
    // The rectangle in screen pixels, origin bottom-left.
    Rect ScreenRect() const;
    // The canvas this element belongs to (its own or the nearest above), or null.
    Canvas* canvas() const;

    // Stretches to fill the parent.
    void SetFullStretch();

    static void Describe(Fields<RectTransform>& f);
};

} // namespace engine
