#include "engine/render/ImageEffects.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 1 − dst: drawing white with it inverts the colour channels and keeps alpha.
SDL_BlendMode InvertBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

// Screen: dst + src × (1 − dst). Adding light this way brightens without ever clipping to white.
SDL_BlendMode ScreenBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

Uint8 ToByte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

constexpr int kMaxBloomPasses = 4; // intensity above 4 adds no more
// The glow of a channel is (c − t) × c^kHighlightPower: at slow motion's low threshold nearly every
// colour passes, and this weighting keeps the glow to the near-white parts.
constexpr int kHighlightPower = 3;
// How much of each level of the glow comes from the wider levels below it: most, for a wide halo.
constexpr float kWiderLevelWeight = 0.9f;
// The glow of intensity 1: a soft halo, not a second copy of the picture.
constexpr float kGlowStrength = 0.6f;

} // namespace

ImageEffects::ImageEffects(SDL_Renderer* renderer) : renderer_(renderer) {
    customBlend_ = SDL_SetRenderDrawBlendMode(renderer_, InvertBlend()) == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (!customBlend_)
        Log::Info("image effects: the renderer has no custom blend modes; bloom thresholds on the CPU");
}

ImageEffects::~ImageEffects() {
    Release();
}

void ImageEffects::Release() {
    for (auto*& t : levels_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (staging_) SDL_DestroyTexture(staging_);
    staging_ = nullptr;
    width_ = height_ = 0;
}

bool ImageEffects::Ensure(SDL_Texture* frame) {
    int w = 0, h = 0;
    if (failed_ || SDL_QueryTexture(frame, nullptr, nullptr, &w, &h) != 0) return false;
    if (w == width_ && h == height_) return true;
    Release();
    for (int k = 1; k <= kLevels; ++k) {
        levels_[k] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       std::max(1, w >> k), std::max(1, h >> k));
        if (!levels_[k]) break;
        SDL_SetTextureScaleMode(levels_[k], SDL_ScaleModeLinear);
    }
    if (!customBlend_) {
        staging_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     std::max(1, w >> 2), std::max(1, h >> 2));
        pixels_.resize(size_t(std::max(1, w >> 2)) * size_t(std::max(1, h >> 2)));
        base_.resize(pixels_.size() * 3);
    }
    if (!levels_[kLevels] || (!customBlend_ && !staging_)) {
        Log::Error(std::string("image effects: cannot make their textures: ") + SDL_GetError() +
                   "; effects are off");
        Release();
        failed_ = true;
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

// The viewport at level k, inside that level's texture.
static SDL_Rect Region(const int vp[4], int k) {
    return {vp[0] >> k, vp[1] >> k, std::max(1, vp[2] >> k), std::max(1, vp[3] >> k)};
}

void ImageEffects::Copy(SDL_Texture* from, int fromLevel, SDL_Texture* to, int toLevel, int blendMode) {
    SDL_Rect src = Region(viewport_, fromLevel), dst = Region(viewport_, toLevel);
    SDL_SetRenderTarget(renderer_, to);
    SDL_SetTextureBlendMode(from, SDL_BlendMode(blendMode));
    SDL_RenderCopy(renderer_, from, &src, &dst);
}

void ImageEffects::Scale(int level, uint8_t factor) {
    SDL_Rect r = Region(viewport_, level);
    SDL_SetRenderTarget(renderer_, levels_[level]);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, factor, factor, factor, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void ImageEffects::DownChain(SDL_Texture* frame, const SDL_Rect& viewport, int levels) {
    viewport_[0] = viewport.x, viewport_[1] = viewport.y, viewport_[2] = viewport.w,
    viewport_[3] = viewport.h;
    Copy(frame, 0, levels_[1], 1, SDL_BLENDMODE_NONE);
    for (int k = 2; k <= levels; ++k) Copy(levels_[k - 1], k - 1, levels_[k], k, SDL_BLENDMODE_NONE);
}

void ImageEffects::SubtractOnGpu(int level, float threshold) {
    SDL_Rect r = Region(viewport_, level);
    SDL_SetRenderTarget(renderer_, levels_[level]);
    SDL_SetRenderDrawBlendMode(renderer_, InvertBlend());
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    Uint8 t = ToByte(threshold);
    SDL_SetRenderDrawColor(renderer_, t, t, t, 255);
    SDL_RenderFillRect(renderer_, &r); // 1 − c + t, saturating at 1
    SDL_SetRenderDrawBlendMode(renderer_, InvertBlend());
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer_, &r); // c − t, never below 0
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

template <class PerChannel> void ImageEffects::MapOnCpu(int level, PerChannel f) {
    SDL_Rect r = Region(viewport_, level);
    SDL_SetRenderTarget(renderer_, levels_[level]);
    int pitch = r.w * 4;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), pitch) != 0) return;
    for (size_t i = 0, n = size_t(r.w) * size_t(r.h); i < n; ++i) {
        uint32_t p = 0xff000000u;
        for (int shift = 16, k = 0; shift >= 0; shift -= 8, ++k)
            p |= uint32_t(f(int(pixels_[i] >> shift & 255), i * 3 + size_t(k))) << shift;
        pixels_[i] = p;
    }
    SDL_Rect at{0, 0, r.w, r.h};
    SDL_UpdateTexture(staging_, &at, pixels_.data(), pitch);
    SDL_SetTextureBlendMode(staging_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, staging_, &at, &r);
}

void ImageEffects::SubtractOnCpu(int level, float threshold) {
    int t = ToByte(threshold);
    MapOnCpu(level, [&](int c, size_t at) {
        base_[at] = uint8_t(c);
        int glow = std::max(0, c - t);
        for (int k = 0; k < kHighlightPower; ++k) glow = glow * c / 255;
        return glow;
    });
}

// Screen blending without custom blend modes: the glow is scaled by how far the picture under it
// is from white, taken at the glow's own size, and then simply added.
void ImageEffects::ScreenOnCpu(int level) {
    MapOnCpu(level, [&](int glow, size_t at) { return glow * (255 - base_[at]) / 255; });
}

void ImageEffects::Bloom(SDL_Texture* frame, const SDL_Rect& viewport, float threshold, float intensity) {
    if (intensity <= 0 || !Ensure(frame)) return;
    // the CPU pass reads back pixels: a quarter-size copy keeps that cheap
    int bright = customBlend_ ? 1 : 2;
    DownChain(frame, viewport, bright);
    if (customBlend_) {
        SubtractOnGpu(bright, threshold);
        for (int k = 0; k < kHighlightPower; ++k) Copy(frame, 0, levels_[bright], bright, SDL_BLENDMODE_MOD);
    } else {
        SubtractOnCpu(bright, threshold);
    }
    for (int k = bright + 1; k <= kLevels; ++k)
        Copy(levels_[k - 1], k - 1, levels_[k], k, SDL_BLENDMODE_NONE);
    // each level becomes a mix of itself and the wider glow below it, so the sum stays in range
    Uint8 keep = ToByte(1 - kWiderLevelWeight), wider = ToByte(kWiderLevelWeight);
    for (int k = kLevels - 1; k >= bright; --k) {
        Scale(k, keep);
        SDL_SetTextureColorMod(levels_[k + 1], wider, wider, wider);
        Copy(levels_[k + 1], k + 1, levels_[k], k, SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(levels_[k + 1], 255, 255, 255);
    }
    // the glow goes on top as light
    if (!customBlend_) ScreenOnCpu(bright);
    SDL_BlendMode light = customBlend_ ? ScreenBlend() : SDL_BLENDMODE_ADD;
    float left = std::min(intensity, float(kMaxBloomPasses));
    while (left > 0) {
        Uint8 m = ToByte(std::min(left, 1.0f) * kGlowStrength);
        SDL_SetTextureColorMod(levels_[bright], m, m, m);
        Copy(levels_[bright], bright, frame, 0, light);
        left -= 1;
    }
    SDL_SetTextureColorMod(levels_[bright], 255, 255, 255);
}

void ImageEffects::Blur(SDL_Texture* frame, const SDL_Rect& viewport, float strength) {
    if (strength <= 0 || !Ensure(frame)) return;
    int levels = std::clamp(int(std::ceil(strength * kLevels)), 1, kLevels);
    DownChain(frame, viewport, levels);
    for (int k = levels - 1; k >= 1; --k) Copy(levels_[k + 1], k + 1, levels_[k], k, SDL_BLENDMODE_NONE);
    // below one level's worth the blurred copy is laid over partly, so weak blurs stay weak
    SDL_SetTextureAlphaMod(levels_[1], ToByte(strength * kLevels));
    Copy(levels_[1], 1, frame, 0, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(levels_[1], 255);
}

} // namespace engine
