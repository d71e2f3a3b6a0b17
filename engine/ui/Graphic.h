#pragma once
// Widgets that draw: Image (a sprite or a plain colour, optionally filled) and Text.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    Color tint{1, 1, 1, 1}; // set by a widget's pressed or disabled state; multiplies color when drawn
    static void Describe(Fields<Graphic>& f);
};

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class Image : public Graphic {
public:
    std::string sprite; // asset name; empty draws a plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin =
        0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The visible part of rect for horizontal and vertical fills (the whole rect otherwise).
    Rect FilledRect(Rect rect) const;
    // The outline of a radial fill as a fan around the centre: centre first, then the rim points.
    void RadialFan(Rect rect, std::vector<Vec2>& out) const;

    static void Describe(Fields<Image>& f);
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 24; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;

    static void Describe(Fields<Text>& f);
};

} // namespace engine
