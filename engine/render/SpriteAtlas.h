#pragma once
// Sprite pictures packed onto a few large textures (pages), so that many sprites draw in one call:
// the renderer batches consecutive sprites of a page into one SDL_RenderGeometry. Pictures go on
// shelves, one shelf per raster height (sizes are rounded to steps of √2, so a level needs a
// handful), and a picture too big for a page gets a page of its own.
//
// Every picture has a one-pixel border that repeats its edge pixels, so filtering at its edge
// reads what a texture of its own would clamp to: tiles meet without seams, edges stay as sharp.
// Pages live on one renderer and go away with the atlas.
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Where a picture is: its page and its corners in the page's texture coordinates (0–1).
struct AtlasRegion {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;

    explicit SpriteAtlas(SDL_Renderer* renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies the picture onto a page; false (with SDL's error) when no texture can be made.
    bool Add(SDL_Surface* picture, AtlasRegion& out);
    int pageCount() const { return int(pages_.size()); }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        SDL_Texture* texture;
        int width, height;
        int top; // the next free row below the shelves
        std::vector<Shelf> shelves;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    Page* NewPage(int width, int height);

    SDL_Renderer* renderer_;
    int pageSize_ = kPageSize;
    std::vector<Page> pages_;
    std::vector<uint32_t> staging_; // a picture with its border, as it is uploaded
};

} // namespace engine
