#pragma once
// The sprites of one world: each asset read once (size, pivot, pixels per unit), reported once when it
// is missing or broken, and turned into textures on demand. An SVG is rasterised once for every pixel
// size the screen needs (sizes are rounded up to steps of √2, so a scale tween costs a handful of
// rasterisations, not one per frame); a PNG has one texture.
//
// Size in world units: a sprite W×H pixels at ppu pixels per unit is W/ppu × H/ppu units. The default
// is 100 pixels per unit; a sidecar <name>.json next to the image may set "ppu" and "pivot".
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SpriteInfo {
    std::string name;
    std::string path;     // the image file, empty when none was found
    bool missing = false; // drawn as the placeholder (a magenta square of one unit)
    bool vector = false;  // an SVG, rasterised per pixel size
    int pixelWidth = 0, pixelHeight = 0;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f}; // fraction of the size from the bottom-left corner

    // World units at scale 1; zero for the empty sprite (which draws nothing).
    Vec2 size() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

class SpriteLibrary {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The loaded sprite (read on first use). The Sprite remembers the answer, so asking again for the
    // same name costs no lookup and allocates nothing. Never fails: missing sprites are placeholders.
    const SpriteInfo& Get(const Sprite& sprite);
    const SpriteInfo& Get(std::string_view name);

    // Textures live on one renderer; setting another (or null) releases every texture made so far.
    void SetRenderer(SDL_Renderer* renderer);
    // The texture to draw `info` about pixelHeight pixels tall; the placeholder for missing sprites;
    // null without a renderer or for the empty sprite.
    SDL_Texture* Texture(const SpriteInfo& info, float pixelHeight);
    // The same picture on the sprite atlas, where the world's sprites are drawn from (batched); its
    // texture is null where Texture would be null.
    AtlasRegion Region(const SpriteInfo& info, float pixelHeight);
    // The magenta texture that stands in for missing content (null without a renderer).
    SDL_Texture* Placeholder();

    // Rasterisations and image reads so far (for tests and the benchmark).
    int rasterCount() const { return rasterCount_; }

private:
    struct Entry;
    Entry& Load(std::string_view name);
    void ReleaseTextures();
    int RasterHeightOf(const SpriteInfo& info, float pixelHeight) const;
    SDL_Surface* Rasterise(const SpriteInfo& info, int height);
    void ReportUnusable(const SpriteInfo& info, int height);

    uint32_t serial_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* placeholder_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
    int rasterCount_ = 0;
};

} // namespace engine
