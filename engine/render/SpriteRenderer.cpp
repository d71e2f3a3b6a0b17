/*
 * Ties a sprite component to its world's RenderSystem: it is registered while enabled and
 * unregistered on disable. Describe lists the fields by name. size and bounds ask the same
 * service's sprite library for the picture's data, so the first call for a sprite may load it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

BRIMBLE_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.Public("sprite", &SpriteRenderer::sprite)
        .Public("color", &SpriteRenderer::color)
        .Public("flipX", &SpriteRenderer::flipX)
        .Public("flipY", &SpriteRenderer::flipY)
        .Public("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Public("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::OnEnable() {
    world().GetService<RenderSystem>().Register(*this);
}
void SpriteRenderer::OnDisable() {
    world().GetService<RenderSystem>().Unregister(*this);
}

Vec2 SpriteRenderer::size() const {
    return world().GetService<RenderSystem>().sprites().Get(sprite).size();
}

Rect SpriteRenderer::bounds() const {
    const SpriteInfo& info = world().GetService<RenderSystem>().sprites().Get(sprite);
    Vec2 s = info.size();
    // a flip mirrors the sprite about its pivot
    Vec2 pivot = {flipX ? 1 - info.pivot.x : info.pivot.x, flipY ? 1 - info.pivot.y : info.pivot.y};
    // For a width of 2 and pivot.x of 0.25, x runs from -0.5 to 1.5; flipped, from -1.5 to 0.5.
    Vec2 lo = {-pivot.x * s.x, -pivot.y * s.y}, hi = lo + s;
    const Transform& t = transform();
    // Starts inside out, so the first corner replaces both limits.
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    // Rotation can make any corner the outermost, so all four are transformed.
    for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        Vec2 p = t.TransformPoint(corner).xy();
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

} // namespace engine
