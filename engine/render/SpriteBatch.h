#pragma once
// Collects sprite quads that share a texture (an atlas page) and draws them in one
// SDL_RenderGeometry call. Quads are drawn in the order they were added, so batching never changes
// which sprite covers which; a quad on another texture first draws what was collected. The vertex
// and index lists keep their capacity, so a steady frame allocates nothing.
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>

#include <vector>

namespace engine {

struct SpriteQuad {
    SDL_FRect dst;     // the unrotated rectangle in viewport pixels
    SDL_FPoint center; // rotation centre, relative to dst
    double angle;      // degrees, clockwise on the screen (as SDL_RenderCopyEx)
    bool flipH, flipV; // the picture mirrored inside dst
    SDL_Color color;   // tint and alpha
};

class SpriteBatch {
public:
    // The texture of the quads collected so far (null when none are).
    SDL_Texture* texture() const { return texture_; }
    bool empty() const { return vertices_.empty(); }
    // Adds a quad; the caller flushes first when region.texture differs from texture().
    void Add(const AtlasRegion& region, const SpriteQuad& quad);
    // Draws the collected quads in one call and starts over; false when there was nothing to draw.
    bool Flush(SDL_Renderer* renderer);

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_; // two triangles per quad, made once for the most quads seen
    SDL_Texture* texture_ = nullptr;
};

} // namespace engine
