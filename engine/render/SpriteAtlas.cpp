/*
 * Packs pictures into shared textures and reports where each one landed. Add converts a picture to
 * ARGB, finds a slot through Place or NewPage, builds a bordered copy in the reused staging buffer
 * and uploads it. The region handed back leaves the border out. Slots are never given back: pages
 * last until the destructor.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
constexpr int kBorder = 1;
}

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // Pages shrink to the renderer's texture limit where that is below kPageSize; if the query
    // fails, the default stays.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        pageSize_ = std::min({kPageSize, info.max_texture_width, info.max_texture_height});
}

SpriteAtlas::~SpriteAtlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

SpriteAtlas::Page* SpriteAtlas::NewPage(int width, int height) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back({t, width, height, 0, {}});
    // Points into the vector, so it holds only until the next page is added.
    return &pages_.back();
}

// Shelf packing: a picture goes on the first shelf of its height with room, else on a new shelf.
bool SpriteAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // Only an exact height match shares a shelf. On a 2048 page, a 100 by 66 slot goes at x = 300
    // of a 66 high shelf filled that far, and the next one at 400.
    for (Shelf& s : page.shelves)
        if (s.height == h && s.x + w <= page.width) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    if (page.top + h > page.height || w > page.width) return false;
    page.shelves.push_back({page.top, h, w});
    x = 0;
    y = page.top;
    page.top += h;
    return true;
}

bool SpriteAtlas::Add(SDL_Surface* picture, AtlasRegion& out) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    int w = argb->w, h = argb->h;
    int slotW = w + 2 * kBorder, slotH = h + 2 * kBorder;

    Page* page = nullptr;
    int x = 0, y = 0;
    // The border counts: with 2048 pages a 1022 pixel side makes a 1024 slot and still shares,
    // while 1023 makes 1025 and does not.
    if (slotW > pageSize_ / 2 || slotH > pageSize_ / 2) {
        page = NewPage(slotW, slotH); // a big picture: a page of its own
    } else {
        for (Page& p : pages_)
            if (p.width == pageSize_ && Place(p, slotW, slotH, x, y)) {
                page = &p;
                break;
            }
        if (!page && (page = NewPage(pageSize_, pageSize_))) Place(*page, slotW, slotH, x, y);
    }
    if (!page) {
        SDL_FreeSurface(argb);
        return false;
    }

    // the picture with its edge pixels repeated once around it
    staging_.resize(size_t(slotW) * size_t(slotH));
    SDL_LockSurface(argb);
    for (int row = 0; row < slotH; ++row) {
        // Clamping makes the border: for h = 3, slot rows 0 to 4 read picture rows 0, 0, 1, 2, 2.
        int sy = std::clamp(row - kBorder, 0, h - 1);
        // Rows are stepped in bytes by pitch, which can be larger than w * 4.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(sy) * size_t(argb->pitch));
        uint32_t* dst = staging_.data() + size_t(row) * size_t(slotW);
        for (int col = 0; col < slotW; ++col) dst[col] = src[std::clamp(col - kBorder, 0, w - 1)];
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    SDL_Rect slot{x, y, slotW, slotH};
    if (SDL_UpdateTexture(page->texture, &slot, staging_.data(), slotW * 4) != 0) return false;

    float pw = float(page->width), ph = float(page->height);
    // A 30 pixel wide picture in a slot at x = 0 of a 2048 page spans u from 1/2048 to 31/2048.
    out = {page->texture, float(x + kBorder) / pw, float(y + kBorder) / ph, float(x + kBorder + w) / pw,
           float(y + kBorder + h) / ph};
    return true;
}

} // namespace engine
