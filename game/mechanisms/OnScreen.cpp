/*
 * Compares a sprite's bounds with the world rectangle the main camera shows, on x and y only.
 */
#include "game/mechanisms/OnScreen.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace game {

bool IsOnScreen(const engine::SpriteRenderer& image) {
    if (!image.isActiveAndEnabled()) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vec3 a = camera->ViewportToWorldPoint({0, 0, 0}), b = camera->ViewportToWorldPoint({1, 1, 0});
    // Sorting the corners keeps the test right even if the camera returns them swapped.
    float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    engine::Rect box = image.bounds();
    // The comparisons are strict: a box ending at x = 4 where the view begins at 4 is not seen.
    return box.x < right && box.x + box.width > left && box.y < top && box.y + box.height > bottom;
}

} // namespace game
