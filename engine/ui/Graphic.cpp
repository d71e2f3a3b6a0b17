/*
 * Registers the image and text widgets with their serialized fields and computes the geometry of
 * partly filled images. Straight fills cut the rectangle down to a smaller one, while a radial
 * fill becomes a fan of points around the centre. Both clamp the fill amount to 0..1 and leave the
 * image unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ComponentRegistry.h"

#include <cmath>

namespace engine {

BRIMBLE_COMPONENT(Image);
BRIMBLE_COMPONENT(Text);

void Graphic::Describe(Fields<Graphic>& f) {
    f.Public("color", &Graphic::color).Public("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(Fields<Image>& f) {
    f.Base<Graphic>()
        .Public("sprite", &Image::sprite)
        .Public("fillMethod", &Image::fillMethod)
        .Public("fillAmount", &Image::fillAmount)
        .Public("fillOrigin", &Image::fillOrigin)
        .Public("fillClockwise", &Image::fillClockwise)
        .Public("preserveAspect", &Image::preserveAspect);
}

void Text::Describe(Fields<Text>& f) {
    f.Base<Graphic>()
        .Public("text", &Text::text)
        .Public("fontSize", &Text::fontSize)
        .Public("alignment", &Text::alignment)
        .Public("wrap", &Text::wrap)
        .Public("lineSpacing", &Text::lineSpacing);
}

Rect Image::FilledRect(Rect r) const {
    float a = Clamp01(fillAmount);
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // Filling from the right moves the left edge: x 10, width 100 and an amount of 0.25 give x
        // 85, width 25.
        return fillOrigin == 1 ? Rect{r.x + r.width * (1 - a), r.y, r.width * a, r.height}
                               : Rect{r.x, r.y, r.width * a, r.height};
    case FillMethod::Vertical:
        return fillOrigin == 1 ? Rect{r.x, r.y + r.height * (1 - a), r.width, r.height * a}
                               : Rect{r.x, r.y, r.width, r.height * a};
    default:
        return r;
    }
}

void Image::RadialFan(Rect r, std::vector<Vec2>& out) const {
    out.clear();
    float a = Clamp01(fillAmount);
    // Nothing to show yields an empty list, without even the centre point.
    if (a <= 0) return;
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    out.push_back(c);
    // start angle by origin: bottom, right, top, left (0 = pointing right, counter-clockwise)
    static const float startDeg[] = {-90, 0, 90, 180};
    // The mask keeps the index within the four entries; an origin of 4 wraps round to 0.
    float start = startDeg[fillOrigin & 3] * kDegToRad;
    // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
    float sweep = a * 2 * 3.14159265f * (fillClockwise ? -1.0f : 1.0f);
    // A full turn uses 48 segments and a quarter 12, which gives 13 rim points after the centre;
    // small fills still get two segments.
    int steps = std::max(2, int(std::ceil(a * 48)));
    for (int i = 0; i <= steps; ++i) {
        float ang = start + sweep * float(i) / float(steps);
        // project the direction onto the rectangle's border
        float dx = std::cos(ang), dy = std::sin(ang);
        // sx and sy are the distances along the ray to the side edges and to the top or bottom
        // edge; the nearer one is the border. A ray parallel to an edge pair gets a huge distance,
        // so the other pair wins and nothing is divided by zero.
        float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
        float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
        float s = std::min(sx, sy);
        out.push_back({c.x + dx * s, c.y + dy * s});
    }
}

} // namespace engine
