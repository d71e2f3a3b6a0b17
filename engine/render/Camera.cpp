/*
 * Registers enabled cameras with the render system and converts points between world, viewport and
 * screen space. Viewport coordinates run from 0 to 1 across the camera's rect and link the other
 * two: the screen conversions add or remove the pixel rectangle around them. Only the camera's
 * position and orthographicSize, half the visible height, enter the world side; rotation does not.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

BRIMBLE_COMPONENT(Camera);

void Camera::Describe(Fields<Camera>& f) {
    f.Public("orthographicSize", &Camera::orthographicSize)
        .Public("rect", &Camera::rect)
        .Public("backgroundColor", &Camera::backgroundColor)
        .Public("depth", &Camera::depth);
}

Camera* Camera::main() {
    World* w = World::Current();
    return w ? w->GetService<RenderSystem>().mainCamera() : nullptr;
}

void Camera::OnEnable() {
    world().GetService<RenderSystem>().Register(*this);
}
void Camera::OnDisable() {
    world().GetService<RenderSystem>().Unregister(*this);
}

// rect holds fractions of the screen: on 1920x1080, {0.5, 0, 0.5, 1} becomes {960, 0, 960, 1080}.
Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

// With orthographicSize 5 and 1080 pixels of height, 1080 / 10 gives 108 pixels per unit.
float Camera::pixelsPerUnit() const {
    return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    if (halfH <= 0) return {0.5f, 0.5f, world.z - c.z};
    // The camera's position maps to 0.5, 0.5; with size 5, a point 5 units above it gets y = 0.5 +
    // 5 / 10 = 1. z becomes the offset from the camera.
    return {0.5f + (world.x - c.x) / (2 * halfW), 0.5f + (world.y - c.y) / (2 * halfH), world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    Vec3 v = WorldToViewportPoint(world);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // An empty rectangle can't be divided by, so the camera's own position is returned.
    if (r.width <= 0 || r.height <= 0) return transform().position();
    return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

} // namespace engine
