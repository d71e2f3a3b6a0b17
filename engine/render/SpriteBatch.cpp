#include "engine/render/SpriteBatch.h"

#include <cmath>
#include <numbers>

namespace engine {

void SpriteBatch::Add(const AtlasRegion& region, const SpriteQuad& q) {
    texture_ = region.texture;
    // corners around the centre, clockwise from the top left, with the texture corner each shows
    float left = -q.center.x, right = q.dst.w - q.center.x;
    float top = -q.center.y, bottom = q.dst.h - q.center.y;
    float uL = q.flipH ? region.u1 : region.u0, uR = q.flipH ? region.u0 : region.u1;
    float vT = q.flipV ? region.v1 : region.v0, vB = q.flipV ? region.v0 : region.v1;
    const float corners[4][4] = {
        {left, top, uL, vT}, {right, top, uR, vT}, {right, bottom, uR, vB}, {left, bottom, uL, vB}};
    float radians = float(q.angle * std::numbers::pi / 180.0);
    float s = q.angle == 0 ? 0.0f : std::sin(radians), c = q.angle == 0 ? 1.0f : std::cos(radians);
    float cx = q.dst.x + q.center.x, cy = q.dst.y + q.center.y;
    for (const auto& k : corners) {
        SDL_Vertex v;
        v.position = {cx + k[0] * c - k[1] * s, cy + k[0] * s + k[1] * c};
        v.color = q.color;
        v.tex_coord = {k[2], k[3]};
        vertices_.push_back(v);
    }
}

bool SpriteBatch::Flush(SDL_Renderer* renderer) {
    if (vertices_.empty()) return false;
    int quads = int(vertices_.size() / 4);
    for (int i = int(indices_.size() / 6); i < quads; ++i)
        for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(4 * i + k);
    // the quads carry their own tint: a mod left on the texture (the UI sets the placeholder's) would
    // tint them all again
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    SDL_RenderGeometry(renderer, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       quads * 6);
    vertices_.clear();
    texture_ = nullptr;
    return true;
}

} // namespace engine
