/*
 * Turns each text into a texture once and hands the same texture back while nothing that shapes it
 * has changed. Get finds or claims a slot in entries_, compares what the slot was made from with
 * the request and calls Make on a difference; Make takes a font from Font and renders, or sizes a
 * placeholder block. A TextMesh remembers its slot index and the slot remembers its owner, and
 * both must agree for the slot to be used. Forget puts slots on the free_ list for reuse, so
 * entries_ does not shrink.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextMesh.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace engine {

namespace {
constexpr const char* kFont = "fonts/DejaVuSans.ttf";
constexpr int kMinPixels = 4, kMaxPixels = 512;
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, SpriteLibrary& sprites)
    : renderer_(renderer), sprites_(sprites) {
    if (TTF_Init() != 0) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    fontPath_ = Assets::Find(kFont);
}

// Must run while the renderer still exists, because the textures belong to it. Fonts are closed
// before TTF_Quit, which ends the library they depend on.
TextCache::~TextCache() {
    for (auto& e : entries_) Clear(e);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

int TextCache::QuantizePixelSize(float pixels) {
    // Small sizes keep whole pixels: 11.4 gives 11, and 2 is raised to 4.
    if (!(pixels > 16)) return std::clamp(int(std::lround(pixels)), kMinPixels, 16);
    // Rounds the logarithm to eighths: 100 px gives 53 steps, and 2^(53/8) is 98.7, so 99. All
    // whole sizes from 95 to 103 share that font.
    float steps = std::round(8 * std::log2(pixels));
    return std::clamp(int(std::lround(std::exp2(steps / 8))), 16, kMaxPixels);
}

TTF_Font* TextCache::Font(int pixelSize) {
    for (auto& [size, font] : fonts_)
        if (size == pixelSize) return font;
    if (fontPath_.empty()) {
        if (!fontReported_)
            Log::Error(std::string("font \"") + kFont + "\": not found under " + Assets::Root() + " or " +
                       Assets::GeneratedRoot() + "; texts are drawn as placeholders");
        fontReported_ = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) {
        if (!fontReported_)
            Log::Error(std::string("font \"") + kFont + "\" (" + fontPath_ +
                       "): cannot read it: " + TTF_GetError() + "; texts are drawn as placeholders");
        fontReported_ = true;
        // An empty path makes later calls for new sizes stop before opening the file again; sizes
        // already in fonts_ are still found.
        fontPath_.clear();
        return nullptr;
    }
    fonts_.push_back({pixelSize, font});
    return font;
}

// The result points into entries_, which can move when a later Get adds a slot, so use it before
// asking for another text.
const TextCache::Picture* TextCache::Get(const TextMesh& t, int pixelSize) {
    if (t.text.empty()) return nullptr;
    // The owner test rejects an index whose slot has since gone to another text.
    if (t.cacheSlot_ < 0 || t.cacheSlot_ >= int(entries_.size()) || entries_[t.cacheSlot_].owner != &t) {
        if (free_.empty()) {
            free_.push_back(int(entries_.size()));
            entries_.emplace_back();
        }
        t.cacheSlot_ = free_.back();
        free_.pop_back();
        entries_[t.cacheSlot_] = Entry{};
        entries_[t.cacheSlot_].owner = &t;
    }
    Entry& e = entries_[t.cacheSlot_];
    bool same = e.text == t.text && e.alignment == int(t.alignment) && e.picture.pixelSize == pixelSize &&
                e.wrapPixels == WrapPixels(t, pixelSize);
    if (!same) Make(e, t, pixelSize);
    if (e.failed || !e.picture.texture) return nullptr;
    return &e.picture;
}

int TextCache::WrapPixels(const TextMesh& t, int pixelSize) {
    // A width of 3 at fontSize 0.5 is 6 line heights, so a 32 px picture wraps at 192 pixels.
    if (!(t.wrapWidth > 0) || !(t.fontSize > 0)) return 0;
    // at least one pixel, so a tiny width still wraps instead of turning wrapping off
    return std::max(1, int(std::floor(t.wrapWidth / t.fontSize * float(pixelSize))));
}

void TextCache::Make(Entry& e, const TextMesh& t, int pixelSize) {
    Clear(e);
    // The request is stored before anything can fail. Get then sees an unchanged text as the same
    // and does not retry or log a failed one on every call.
    e.text = t.text;
    e.alignment = int(t.alignment);
    e.wrapPixels = WrapPixels(t, pixelSize);
    e.picture.pixelSize = pixelSize;
    TTF_Font* font = Font(pixelSize);
    if (!font) {
        // a block about as big as the text would be
        int width = std::max(1, int(t.text.size()) * pixelSize * 6 / 10);
        int lines = 1;
        if (e.wrapPixels > 0 && width > e.wrapPixels) {
            // Rounds up: 20 bytes at 20 px are 240 wide, so a wrap of 100 gives 3 lines and a
            // block of 100 by 72.
            lines = (width + e.wrapPixels - 1) / e.wrapPixels;
            width = e.wrapPixels;
        }
        e.picture = {sprites_.Placeholder(), width, lines * pixelSize * 6 / 5, pixelSize, true};
        return;
    }
    static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                     TTF_WRAPPED_ALIGN_RIGHT};
    // Alignment is a setting of the font, which texts of one size share, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(font, kAlign[std::clamp(e.alignment, 0, 2)]);
    ++renderCount_;
    // wrap length 0: lines break only at the text's own line feeds
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(e.wrapPixels));
    SDL_Texture* tex = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (!tex) {
        Log::Error("text mesh \"" + t.gameObject().path() +
                       "\": cannot draw its text: " + (s ? SDL_GetError() : TTF_GetError()),
                   &t.gameObject());
        e.failed = true;
    } else {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        e.picture = {tex, s->w, s->h, pixelSize, false};
    }
    if (s) SDL_FreeSurface(s);
}

void TextCache::Clear(Entry& e) {
    // The placeholder texture is borrowed from sprites_ and must not be destroyed here.
    if (e.picture.texture && !e.picture.placeholder) SDL_DestroyTexture(e.picture.texture);
    e.picture = Picture{};
    e.failed = false;
}

// Does nothing for a text that holds no slot, so a repeated call cannot put the same slot on the
// free list twice.
void TextCache::Forget(const TextMesh& t) {
    int slot = t.cacheSlot_;
    if (slot < 0 || slot >= int(entries_.size()) || entries_[slot].owner != &t) return;
    Clear(entries_[slot]);
    entries_[slot].owner = nullptr;
    entries_[slot].text.clear();
    free_.push_back(slot);
    t.cacheSlot_ = -1;
}

} // namespace engine
