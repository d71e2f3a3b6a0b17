#pragma once
// Camera: an orthographic view of the world into a rectangle of the screen. The main camera is the
// enabled camera whose object carries the tag "MainCamera".
//
// Screen points are in pixels of the logical screen (engine/platform's Screen) with the origin at the
// bottom-left, as the input module reports touches; viewport points are 0–1 across the camera's
// rectangle. z passes through: a world point's z comes back as its distance in front of the camera,
// and ScreenToWorldPoint puts the point that far in front. The conversions need no window.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5; // half the view's height, world units
    Rect rect{0, 0, 1, 1};      // viewport in screen fractions (x, y from the bottom-left, w, h)
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0; // cameras draw from low depth to high, later ones on top

    // The main camera of the current world, or null.
    static Camera* main();

    // The viewport in screen pixels, origin bottom-left.
    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<Camera>& f);

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

} // namespace engine
