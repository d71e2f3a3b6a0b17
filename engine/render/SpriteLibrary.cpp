#include "engine/render/SpriteLibrary.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteSidecar.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::atomic<uint32_t> g_serial{1};

constexpr int kMinRasterHeight = 4;
constexpr int kMaxRasterHeight = 4096;

// Rounds a pixel height up to the next step of √2, so nearby sizes share one rasterisation.
int RasterHeight(float pixelHeight) {
    float h = std::clamp(pixelHeight, float(kMinRasterHeight), float(kMaxRasterHeight));
    float steps = std::ceil(2.0f * std::log2(h) - 1e-4f);
    return std::clamp(int(std::lround(std::exp2(steps * 0.5f))), kMinRasterHeight, kMaxRasterHeight);
}

std::string Quote(std::string_view name) {
    return "sprite \"" + std::string(name) + "\"";
}

// Reads the optional sidecar (pivot, ppu); a bad value is reported and the default kept.
void ReadSidecar(SpriteInfo& info) {
    std::string rel = "sprites/" + info.name + ".json";
    std::string path = Assets::Find(rel);
    if (path.empty()) return;
    std::string text;
    auto fail = [&](const std::string& what) { Log::Error(Quote(info.name) + " (" + path + "): " + what); };
    if (!Assets::ReadPath(path, text)) return fail("cannot read the file");
    std::vector<std::string> problems;
    ApplySpriteSidecar(text, info, problems);
    for (const std::string& p : problems) fail(p);
}

// SDL_image rasterises an SVG at one scale for both axes, the smaller of width / svg width and
// height / svg height, onto a surface rounded up to whole pixels: along the other axis the picture
// then covers its last column or row only in part (or not at all, after float rounding), and copies
// side by side would show a line. Returns the part the picture covers fully; frees `s` if it crops.
SDL_Surface* CoveredPart(SDL_Surface* s, const SpriteInfo& info, int width, int height) {
    if (!s) return s;
    double scale = std::min(double(width) / info.pixelWidth, double(height) / info.pixelHeight);
    int w = std::clamp(int(std::floor(info.pixelWidth * scale + 1e-3)), 1, s->w);
    int h = std::clamp(int(std::floor(info.pixelHeight * scale + 1e-3)), 1, s->h);
    if (w == s->w && h == s->h) return s;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (part) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect r{0, 0, w, h};
        SDL_BlitSurface(s, &r, part, nullptr);
    }
    SDL_FreeSurface(s);
    return part;
}

} // namespace

// The info is the entry's base, so Texture can reach the rasters from the info it is given.
struct SpriteLibrary::Entry : SpriteInfo {
    std::string svg; // the SVG text, kept to rasterise at new sizes
    struct Raster {
        int height;
        SDL_Texture* texture;
    };
    std::vector<Raster> rasters; // an SVG's sizes, or a PNG's one texture (asked for by the UI)
    struct Packed {
        int height;
        AtlasRegion region;
    };
    std::vector<Packed> packed; // the same on the atlas (the world's sprites)
};

SpriteLibrary::SpriteLibrary() : serial_(g_serial++) {}

SpriteLibrary::~SpriteLibrary() {
    ReleaseTextures();
}

const SpriteInfo& SpriteLibrary::Get(const Sprite& sprite) {
    if (sprite.library_ != serial_ || !sprite.resolved_) {
        sprite.resolved_ = &Get(sprite.name_);
        sprite.library_ = serial_;
    }
    return *sprite.resolved_;
}

const SpriteInfo& SpriteLibrary::Get(std::string_view name) {
    if (auto it = byName_.find(std::string(name)); it != byName_.end()) return *it->second;
    return Load(name);
}

SpriteLibrary::Entry& SpriteLibrary::Load(std::string_view name) {
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    entries_.push_back(std::move(owned));
    byName_.emplace(std::string(name), &e);
    SpriteInfo& info = e;
    info.name = name;
    if (name.empty()) return e; // no sprite: nothing to draw, nothing to report

    auto placeholder = [&](const std::string& why) {
        Log::Error(Quote(name) + ": " + why + "; drawn as a placeholder");
        info.missing = true;
        info.pixelWidth = info.pixelHeight = int(kDefaultPixelsPerUnit);
        info.pixelsPerUnit = kDefaultPixelsPerUnit;
        info.pivot = {0.5f, 0.5f};
        e.svg.clear();
    };
    std::string base = "sprites/" + std::string(name);
    info.path = Assets::Find(base + ".svg");
    info.vector = !info.path.empty();
    if (info.path.empty()) info.path = Assets::Find(base + ".png");
    if (info.path.empty()) {
        placeholder("no file " + base + ".svg or .png under " + Assets::Root());
        return e;
    }
    std::string bytes;
    if (!Assets::ReadPath(info.path, bytes)) {
        placeholder("cannot read " + info.path);
        return e;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = info.vector ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    ++rasterCount_;
    if (!s || s->w <= 0 || s->h <= 0) {
        placeholder("cannot decode " + info.path +
                    (s ? std::string(": empty image") : ": " + std::string(IMG_GetError())));
        if (s) SDL_FreeSurface(s);
        return e;
    }
    info.pixelWidth = s->w;
    info.pixelHeight = s->h;
    SDL_FreeSurface(s);
    if (info.vector) e.svg = std::move(bytes);
    ReadSidecar(info);
    return e;
}

void SpriteLibrary::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    ReleaseTextures();
    renderer_ = renderer;
    if (renderer_) atlas_ = std::make_unique<SpriteAtlas>(renderer_);
}

void SpriteLibrary::ReleaseTextures() {
    if (!renderer_) return;
    for (auto& e : entries_) {
        for (auto& r : e->rasters) SDL_DestroyTexture(r.texture);
        e->rasters.clear();
        e->packed.clear();
    }
    atlas_.reset();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
}

SDL_Texture* SpriteLibrary::Placeholder() {
    if (placeholder_ || !renderer_) return placeholder_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return placeholder_;
}

int SpriteLibrary::RasterHeightOf(const SpriteInfo& info, float pixelHeight) const {
    return info.vector ? RasterHeight(pixelHeight) : info.pixelHeight;
}

// The picture at the raster height: an SVG rasterised at that size, a PNG read at its own.
SDL_Surface* SpriteLibrary::Rasterise(const SpriteInfo& info, int height) {
    const Entry& e = static_cast<const Entry&>(info);
    SDL_Surface* s = nullptr;
    if (info.vector) {
        SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), int(e.svg.size()));
        int width = std::max(1, int(std::lround(double(info.pixelWidth) * height / info.pixelHeight)));
        s = CoveredPart(IMG_LoadSizedSVG_RW(rw, width, height), info, width, height);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load(info.path.c_str());
    }
    ++rasterCount_;
    return s;
}

void SpriteLibrary::ReportUnusable(const SpriteInfo& info, int height) {
    Log::Error(Quote(info.name) + " (" + info.path + "): cannot make a texture of " + std::to_string(height) +
               " px: " + SDL_GetError() + "; drawn as a placeholder");
    const_cast<SpriteInfo&>(info).missing = true;
}

SDL_Texture* SpriteLibrary::Texture(const SpriteInfo& info, float pixelHeight) {
    if (!renderer_ || info.pixelHeight <= 0) return nullptr;
    if (info.missing) return Placeholder();
    Entry& e = static_cast<Entry&>(const_cast<SpriteInfo&>(info));
    int height = RasterHeightOf(info, pixelHeight);
    for (auto& r : e.rasters)
        if (r.height == height) return r.texture;

    SDL_Surface* s = Rasterise(info, height);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!t) {
        ReportUnusable(info, height);
        return Placeholder();
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    e.rasters.push_back({height, t});
    return t;
}

AtlasRegion SpriteLibrary::Region(const SpriteInfo& info, float pixelHeight) {
    if (!renderer_ || info.pixelHeight <= 0) return {};
    if (!info.missing) {
        Entry& e = static_cast<Entry&>(const_cast<SpriteInfo&>(info));
        int height = RasterHeightOf(info, pixelHeight);
        for (auto& p : e.packed)
            if (p.height == height) return p.region;
        SDL_Surface* s = Rasterise(info, height);
        AtlasRegion region;
        bool added = s && atlas_->Add(s, region);
        if (s) SDL_FreeSurface(s);
        if (added) {
            e.packed.push_back({height, region});
            return region;
        }
        ReportUnusable(info, height);
    }
    return {Placeholder()}; // the whole texture
}

} // namespace engine
