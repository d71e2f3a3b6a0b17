// Draws into a real window (under Xvfb in scripts/test) and checks the pixels of screenshots.
#include "engine/render/Window.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMesh.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <unistd.h>

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
    int brightness() const { return (r + g + b) / 3; }
};

class WindowScene : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        savedScreen_ = Screen::size();
        Screen::Set({kW, kH, 96});
        std::string error;
        window_ = Window::Open({.title = "Brimble test", .width = kW, .height = kH}, error);
        ASSERT_TRUE(window_) << error;
        world_ = std::make_unique<World>();
        system().Attach(*window_);
    }
    void TearDown() override {
        world_.reset();
        window_.reset();
        if (savedScreen_) Screen::Set(*savedScreen_);
        if (!shotPath_.empty()) std::filesystem::remove(shotPath_);
    }

    RenderSystem& system() { return world_->GetService<RenderSystem>(); }

    Camera& AddCamera(Color background) {
        Object& o = world_->CreateObject("Main Camera");
        o.tag = "MainCamera";
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = background;
        return c;
    }
    SpriteRenderer& AddSprite(const char* sprite, Vec3 at, Color color, float scale = 1) {
        Object& o = world_->CreateObject(sprite);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale({scale, scale, 1});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.color = color;
        return r;
    }

    // Draws a frame and reads its screenshot back from the PNG.
    void Shoot() {
        world_->Step(1.0f / 60);
        shotPath_ =
            (std::filesystem::temp_directory_path() / ("brimble-shot-" + std::to_string(::getpid()) + ".png"))
                .string();
        ASSERT_TRUE(window_->SaveScreenshot(shotPath_));
        SDL_Surface* loaded = IMG_Load(shotPath_.c_str());
        ASSERT_TRUE(loaded) << IMG_GetError();
        shot_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
        ASSERT_EQ(shot_->w, kW);
        ASSERT_EQ(shot_->h, kH);
    }
    // x, y from the top-left of the screenshot.
    Pixel At(int x, int y) const {
        uint32_t p = static_cast<const uint32_t*>(shot_->pixels)[y * (shot_->pitch / 4) + x];
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
    double MeanBrightness() const {
        double sum = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) sum += At(x, y).brightness();
        return sum / (kW * kH);
    }
    // Where a world point lands in the screenshot.
    SDL_Point Where(const Camera& cam, Vec3 world) const {
        Vec3 s = cam.WorldToScreenPoint(world);
        return {int(s.x), kH - 1 - int(s.y)};
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, FreeSurface> shot_;
    std::optional<ScreenSize> savedScreen_;
    std::string shotPath_;
};

void ExpectColor(Pixel p, Pixel want, int tolerance = 12) {
    EXPECT_NEAR(p.r, want.r, tolerance);
    EXPECT_NEAR(p.g, want.g, tolerance);
    EXPECT_NEAR(p.b, want.b, tolerance);
}

} // namespace

TEST_F(WindowScene, DrawsBackgroundSpritesPlaceholderAndText) {
    LogCapture log;
    Camera& cam = AddCamera({0.2f, 0.4f, 0.8f, 1});
    cam.rect = {0, 0.1f, 1, 0.8f}; // bands above and below stay black
    AddSprite("test/square", {2, 1, 0}, {1, 0, 0, 1});
    AddSprite("test/square", {2.5f, 1, 0}, {0, 1, 0, 1}).sortingOrder = -1; // behind the red one
    AddSprite("test/nope", {-3, 3, 0}, {0, 1, 0, 1});
    AddSprite("player/body", {-6, -1, 0}, {1, 1, 1, 1}).flipY = true;
    Object& label = world_->CreateObject("label");
    label.transform().SetPosition({-4, -2, 0});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "HH";
    text.fontSize = 2;
    text.color = {1, 1, 0, 1};
    // a minimap camera drawn later (higher depth) into the top-right corner, over the main view
    Object& mini = world_->CreateObject("Minimap");
    auto& minimap = mini.AddComponent<Camera>();
    minimap.rect = {0.75f, 0.7f, 0.25f, 0.2f};
    minimap.depth = 1;
    minimap.backgroundColor = {1, 1, 1, 1};
    mini.transform().SetPosition({100, 100, 0}); // looking at nothing
    Shoot();

    ExpectColor(At(5, 2), {0, 0, 0});       // outside the viewport
    ExpectColor(At(5, 30), {51, 102, 204}); // background
    SDL_Point red = Where(cam, {2, 1, 0});
    ExpectColor(At(red.x, red.y), {255, 0, 0}); // drawn over the green one
    SDL_Point green = Where(cam, {2.9f, 1, 0});
    ExpectColor(At(green.x, green.y), {0, 255, 0});
    SDL_Point missing = Where(cam, {-3, 3, 0});
    ExpectColor(At(missing.x, missing.y), {255, 0, 255}); // the placeholder ignores the tint
    EXPECT_EQ(log.Count("sprite \"test/nope\""), 1);
    // flipped upside down about its pivot (the feet): the hero hangs below its position
    SDL_Point below = Where(cam, {-6, -1.5f, 0}), above = Where(cam, {-6, -0.5f, 0});
    EXPECT_GT(At(below.x, below.y).g, 150);
    ExpectColor(At(above.x, above.y), {51, 102, 204});
    ExpectColor(At(kW - 5, kH * 3 / 10 - 5), {255, 255, 255}); // the minimap's corner
    ExpectColor(At(kW * 3 / 4 - 5, kH * 3 / 10 - 5), {51, 102, 204});

    // the text's block is centred on its position: count its yellow pixels there
    SDL_Point t = Where(cam, {-4, -2, 0});
    int yellow = 0;
    for (int y = t.y - 15; y <= t.y + 15; ++y)
        for (int x = t.x - 30; x <= t.x + 30; ++x) {
            Pixel p = At(x, y);
            yellow += p.r > 200 && p.g > 200 && p.b < 100;
        }
    EXPECT_GT(yellow, 60);
}

// Batched sprites come from atlas pages through SDL_RenderGeometry; drawn one call each from their
// own textures they must look the same: order across layers and within one, flips, rotation, tint,
// alpha, sizes that need different rasters, the placeholder, and a text that splits the batch.
TEST_F(WindowScene, BatchedSpritesLookTheSameAsSpritesDrawnOneByOne) {
    LogCapture log; // the missing sprite's error
    AddCamera({0.1f, 0.1f, 0.15f, 1});
    AddSprite("test/square", {-5, 2, 0}, {1, 0.2f, 0.2f, 1}, 2.5f).sortingLayerName = "Background";
    AddSprite("test/circle", {-4.5f, 1.5f, 0}, {0.2f, 1, 0.3f, 0.6f}, 1.7f).sortingOrder = 3;
    AddSprite("test/square", {-4, 1, 0}, {0.3f, 0.4f, 1, 0.8f}, 1.2f).sortingOrder = 2;
    SpriteRenderer& tilted = AddSprite("player/body", {0, -1, 0}, {1, 0.9f, 0.6f, 1}, 1.3f);
    tilted.transform().SetRotation(30);
    tilted.flipX = true;
    SpriteRenderer& hanging = AddSprite("player/body", {2, 2, 0}, {1, 1, 1, 0.7f});
    hanging.flipY = true;
    hanging.transform().SetLocalScale({-0.8f, 0.8f, 1}); // mirrored by its scale too
    hanging.sortingLayerName = "Foreground";
    AddSprite("ground/grass", {4, -2.5f, 0}, {1, 1, 1, 1}, 0.9f).transform().SetRotation(-75);
    AddSprite("test/nope", {5, 2, 0}, {0, 1, 0, 0.5f});
    Object& label = world_->CreateObject("label");
    label.transform().SetPosition({-1, 1, 0});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "AB";
    text.fontSize = 2;
    AddSprite("test/circle", {-1, 1.2f, 0}, {1, 1, 0, 0.5f}, 0.6f).sortingOrder = 1; // over the text

    Shoot();
    int batchedCalls = system().stats().drawCalls;
    std::unique_ptr<SDL_Surface, FreeSurface> batched(SDL_DuplicateSurface(shot_.get()));
    system().SetBatching(false);
    Shoot();
    int plainCalls = system().stats().drawCalls;
    EXPECT_LT(batchedCalls, plainCalls);

    int differing = 0, worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t a = static_cast<const uint32_t*>(batched->pixels)[y * (batched->pitch / 4) + x];
            uint32_t b = static_cast<const uint32_t*>(shot_->pixels)[y * (shot_->pitch / 4) + x];
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
            worst = std::max(worst, d);
            differing += d > 8;
        }
    // rasterising a triangle pair and a rotated copy may differ at a few edge pixels, nowhere else
    EXPECT_LE(differing, 20) << "worst channel difference " << worst;
}

TEST_F(WindowScene, PicturesAreMadeOnlyWhenTextOrPixelSizeChanges) {
    AddCamera({0, 0, 0, 1});
    auto& text = world_->CreateObject("label").AddComponent<TextMesh>();
    text.text = "score 10";
    SpriteRenderer& coin = AddSprite("test/circle", {3, 0, 0}, {1, 1, 0, 1});
    world_->Step(1.0f / 60);
    int rasters = system().sprites().rasterCount();
    for (int i = 0; i < 3; ++i) world_->Step(1.0f / 60);
    text.color = {1, 0, 0, 0.5f}; // tint and alpha are applied when drawing
    coin.color.a = 0.5f;
    coin.transform().SetLocalScale({1.05f, 1.05f, 1}); // within the same size step
    world_->Step(1.0f / 60);
    EXPECT_EQ(system().textPictures(), 1);
    EXPECT_EQ(system().sprites().rasterCount(), rasters);

    text.text = "score 20";
    coin.transform().SetLocalScale({2, 2, 1});
    world_->Step(1.0f / 60);
    world_->Step(1.0f / 60);
    EXPECT_EQ(system().textPictures(), 2);
    EXPECT_EQ(system().sprites().rasterCount(), rasters + 1);
}

// A text with a wrap width stays inside it: a long line breaks into several, none wider than the
// width, and a word longer than the width is broken inside rather than run out.
TEST_F(WindowScene, AWrappedTextNeverRunsOutOfItsWidth) {
    Camera& cam = AddCamera({0, 0, 0, 1});
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"sentence", "Brimble dreams of carrot cake with a secret ingredient on top"},
        {"one long word", "Carrotcarrotcarrotcarrotcarrotcarrotcarrot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = world_->CreateObject("balloon text");
        auto& text = o.AddComponent<TextMesh>();
        text.text = c.text;
        text.fontSize = 0.8f;
        text.wrapWidth = 4;
        Shoot();
        SDL_Point left = Where(cam, {-2, 0, 0}), right = Where(cam, {2, 0, 0});
        int outside = 0, inside = 0, top = kH, bottom = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (At(x, y).brightness() < 100) continue;
                bool in = x >= left.x - 1 && x <= right.x + 1;
                (in ? inside : outside) += 1;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(outside, 0) << "text pixels beyond the wrap width";
        EXPECT_GT(inside, 200);
        SDL_Point lineHeight = Where(cam, {0, 0.8f, 0});
        EXPECT_GT(bottom - top, 2 * (Where(cam, {0, 0, 0}).y - lineHeight.y)) << "more than two lines";
        world_->DestroyImmediate(o);
    }
}

TEST_F(WindowScene, BloomMakesTheSurroundingsOfBrightPartsBrighter) {
    Camera& cam = AddCamera({0.05f, 0.05f, 0.05f, 1});
    AddSprite("test/square", {0, 0, 0}, {1, 1, 1, 1});
    SDL_Point near = Where(cam, {0.5f, 0, 0});
    near.x += 4; // a few pixels right of the square's edge
    Shoot();
    int plain = At(near.x, near.y).brightness();
    ExpectColor(At(kW / 2, kH / 2), {255, 255, 255});

    auto& bloom = cam.gameObject().AddComponent<BloomEffect>();
    bloom.threshold = 0.5f;
    bloom.intensity = 2;
    Shoot();
    int glowing = At(near.x, near.y).brightness();
    EXPECT_GT(glowing, plain + 20) << plain << " → " << glowing;
    EXPECT_LT(At(5, 5).brightness(), plain + 5); // far away stays dark

    bloom.threshold = 1; // nothing is brighter than white
    Shoot();
    EXPECT_NEAR(At(near.x, near.y).brightness(), plain, 3);

    bloom.SetEnabled(false);
    bloom.threshold = 0.5f;
    Shoot();
    EXPECT_NEAR(At(near.x, near.y).brightness(), plain, 3);
}

// Slow motion drops the threshold to 0.165, below nearly every colour of a level: the glow must
// brighten the highlights, not wash the whole picture out to white.
TEST_F(WindowScene, BloomAtTheSlowMotionThresholdKeepsThePictureItsBrightness) {
    Camera& cam = AddCamera({0.56f, 0.83f, 1, 1}); // a level's sky, over its background art
    AddSprite("background/hills", {0, -1, 0}, {1, 1, 1, 1});
    AddSprite("background/trees", {0, -2.5f, 0}, {1, 1, 1, 1});
    AddSprite("test/square", {0, 2.5f, 0}, {1, 1, 1, 1});
    SDL_Point sky = {5, 5}, near = Where(cam, {0.5f, 2.5f, 0});
    near.x += 4; // a few pixels right of the white square
    Shoot();
    double meanBefore = MeanBrightness();
    Pixel skyBefore = At(sky.x, sky.y), nearBefore = At(near.x, near.y);

    auto& bloom = cam.gameObject().AddComponent<BloomEffect>();
    bloom.threshold = 0.165f;
    Shoot();
    EXPECT_NEAR(MeanBrightness(), meanBefore, meanBefore * 0.04) << "the picture is washed out";
    EXPECT_NEAR(At(sky.x, sky.y).r, skyBefore.r, 25) << "the sky lost its colour";
    int skyGlow = At(sky.x, sky.y).r - skyBefore.r, squareGlow = At(near.x, near.y).r - nearBefore.r;
    EXPECT_GT(squareGlow, skyGlow + 6) << "no glow by the square";
}

// Background layers are copies of one picture side by side. Rasterised at a size its aspect does not
// divide, the picture covered its last column only in part, and the sky showed through as a line.
TEST_F(WindowScene, CopiesOfAPictureSideBySideJoinWithoutALine) {
    Camera& cam = AddCamera({1, 0, 1, 1}); // magenta: any of it at the join is a gap
    for (float x : {-8.0f, 8.0f}) AddSprite("background/hills", {x, 0, 0}, {1, 1, 1, 1});
    for (float size : {5.0f, 4.3f, 3.7f, 2.9f}) {
        SCOPED_TRACE("orthographicSize " + std::to_string(size));
        cam.orthographicSize = size;
        Shoot();
        SDL_Point join = Where(cam, {0, -1, 0}); // the hills' lower part is opaque
        for (int x = join.x - 2; x <= join.x + 1; ++x) {
            Pixel p = At(x, join.y);
            EXPECT_GT(p.g, 150) << "column " << x << ": " << p.r << "," << p.g << "," << p.b;
        }
    }
}

TEST_F(WindowScene, BlurSmearsAHardEdge) {
    Camera& cam = AddCamera({0, 0, 0, 1});
    AddSprite("test/square", {-2, 0, 0}, {1, 1, 1, 1}, 4); // covers x −4…0
    SDL_Point edge = Where(cam, {0, 0, 0});
    Shoot();
    EXPECT_GT(At(edge.x - 3, edge.y).brightness(), 240);
    EXPECT_LT(At(edge.x + 3, edge.y).brightness(), 15);

    auto& blur = cam.gameObject().AddComponent<BlurEffect>();
    blur.strength = 1;
    Shoot();
    int inside = At(edge.x - 3, edge.y).brightness(), outside = At(edge.x + 3, edge.y).brightness();
    EXPECT_LT(inside, 230);
    EXPECT_GT(outside, 25);
    EXPECT_GT(At(kW / 2 - 36, kH / 2).brightness(), 240); // the middle of the square stays white

    blur.SetEnabled(false);
    Shoot();
    EXPECT_GT(At(edge.x - 3, edge.y).brightness(), 240);
}

TEST_F(WindowScene, RoutesEventsTogglesFullScreenAndReportsFocusAndClose) {
    window_->PollEvents(); // whatever the X server sent at start-up
    std::vector<SDL_Keycode> passed;
    std::vector<bool> focus;
    int closes = 0;
    window_->SetEventCallback([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) passed.push_back(e.key.keysym.sym);
    });
    window_->SetFocusCallback([&](bool gained) { focus.push_back(gained); });
    window_->SetCloseCallback([&] { ++closes; });
    Uint32 id = window_->id();
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = id;
        SDL_PushEvent(&e);
    };
    // windows of tests running alongside take the focus at will: start from a known state
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->PollEvents();
    focus.clear();
    key(SDLK_a);
    key(SDLK_F11);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window_->PollEvents();
    EXPECT_EQ(passed, std::vector<SDL_Keycode>{SDLK_a}); // F11 is the window's own
    EXPECT_TRUE(window_->fullscreen());
    // the X server may add real focus changes of its own: check what was pushed got through, as changes
    auto consistent = [&] {
        for (size_t i = 1; i < focus.size(); ++i)
            if (focus[i] == focus[i - 1]) return false;
        return !focus.empty() && focus.back() == window_->hasFocus();
    };
    ASSERT_FALSE(focus.empty());
    EXPECT_FALSE(focus.front());
    EXPECT_TRUE(consistent());
    EXPECT_FALSE(window_->closeRequested());

    key(SDLK_F11);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    window_->PollEvents();
    EXPECT_FALSE(window_->fullscreen());
    EXPECT_NE(std::find(focus.begin() + 1, focus.end(), true), focus.end());
    EXPECT_TRUE(consistent());
    EXPECT_TRUE(window_->closeRequested());
    EXPECT_EQ(closes, 1);
}
