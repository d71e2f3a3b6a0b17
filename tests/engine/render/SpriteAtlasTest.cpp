// Packing onto atlas pages, on SDL's software renderer (no window needed).
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Picture(int w, int h, uint32_t argb) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

// The region in whole pixels of a page of `size` pixels.
SDL_Rect Pixels(const AtlasRegion& r, int size) {
    auto px = [&](float f) { return int(f * float(size) + 0.5f); };
    return {px(r.u0), px(r.v0), px(r.u1) - px(r.u0), px(r.v1) - px(r.v0)};
}

class Atlas : public testing::Test {
protected:
    void SetUp() override {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, SpriteAtlas::kPageSize, SpriteAtlas::kPageSize, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        renderer_ = SDL_CreateSoftwareRenderer(target_.get());
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override {
        atlas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }
    // The page as the renderer would sample it, copied 1:1 onto the target.
    uint32_t PagePixel(SDL_Texture* page, int x, int y) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, page, nullptr, nullptr);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        return static_cast<const uint32_t*>(target_->pixels)[y * (target_->pitch / 4) + x];
    }

    Surface target_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
};

} // namespace

TEST_F(Atlas, PicturesShareAPageUntilItIsFullAndABigOneHasItsOwn) {
    atlas_ = std::make_unique<SpriteAtlas>(renderer_);
    std::vector<SDL_Rect> placed;
    AtlasRegion first, region;
    // 600 px squares: three to a shelf, three shelves to a page
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(atlas_->Add(Picture(600, 600, 0xFF000000u | uint32_t(i)).get(), region));
        if (i == 0) first = region;
        EXPECT_EQ(region.texture, first.texture);
        SDL_Rect r = Pixels(region, SpriteAtlas::kPageSize);
        EXPECT_EQ(r.w, 600);
        EXPECT_EQ(r.h, 600);
        for (const SDL_Rect& other : placed) EXPECT_FALSE(SDL_HasIntersection(&r, &other)) << i;
        placed.push_back(r);
    }
    EXPECT_EQ(atlas_->pageCount(), 1);
    ASSERT_TRUE(atlas_->Add(Picture(600, 600, 0xFFFFFFFFu).get(), region));
    EXPECT_NE(region.texture, first.texture) << "the tenth goes on a new page";
    ASSERT_TRUE(atlas_->Add(Picture(40, 1500, 0xFFFFFFFFu).get(), region));
    EXPECT_EQ(atlas_->pageCount(), 3) << "a picture over half a page has a page of its own";
    ASSERT_TRUE(atlas_->Add(Picture(40, 40, 0xFFFFFFFFu).get(), region));
    EXPECT_EQ(atlas_->pageCount(), 3) << "a small one fills in the free room";
}

// Filtering reads a pixel beyond a picture's edge: that pixel repeats the edge, so tiles meet
// without a seam of their neighbour's colour (or of nothing).
TEST_F(Atlas, EveryPictureHasABorderRepeatingItsEdge) {
    atlas_ = std::make_unique<SpriteAtlas>(renderer_);
    AtlasRegion red, blue;
    ASSERT_TRUE(atlas_->Add(Picture(3, 3, 0xFFFF0000u).get(), red));
    ASSERT_TRUE(atlas_->Add(Picture(3, 3, 0xFF0000FFu).get(), blue));
    ASSERT_EQ(red.texture, blue.texture);
    SDL_Rect r = Pixels(red, SpriteAtlas::kPageSize), b = Pixels(blue, SpriteAtlas::kPageSize);
    EXPECT_EQ(PagePixel(red.texture, r.x - 1, r.y - 1), 0xFFFF0000u);
    EXPECT_EQ(PagePixel(red.texture, r.x + r.w, r.y + 1), 0xFFFF0000u);
    EXPECT_EQ(PagePixel(blue.texture, b.x - 1, b.y + b.h), 0xFF0000FFu);
    EXPECT_GT(b.x, r.x + r.w) << "the borders lie between the pictures";
}
