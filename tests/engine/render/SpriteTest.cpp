/*
 * Checks how sprites are found, measured and reported, without opening a window. Names go through
 * the sprite library, which reads a picture and an optional JSON sidecar from the assets folder;
 * the renderer adds position, scale and flips to get its bounds. The test of bad files points the
 * assets root at a temporary folder, which is global state and must be restored before other tests
 * load sprites. The last test reads the shipped background pictures directly and compares their
 * pixels.
 */
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// An assets folder of its own, with whatever sprite files a test writes into it.
struct TempAssets {
    // The process id keeps test processes that run side by side out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("brimble-sprites-" + std::to_string(::getpid()));
    // Member initialisers run before the constructor's body, so this holds the root from before
    // SetRoot.
    std::string saved = Assets::Root();
    TempAssets() {
        fs::create_directories(dir / "sprites");
        Assets::SetRoot(dir.string());
    }
    ~TempAssets() {
        // The root goes back first, so it does not point at a folder that is being deleted.
        Assets::SetRoot(saved);
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // sprite is loaded from it.
        std::ofstream(dir / "sprites" / rel, std::ios::binary) << text;
    }
};

// At 100 pixels per unit this measures 0.8 × 0.4 units, the size expected when its sidecar is
// unusable.
const char* kSvg80x40 =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40"><rect width="80" height="40"/></svg>)";

} // namespace

TEST(Sprite, SizeIsPixelsAtPixelsPerUnitWithSidecarPivot) {
    World world;
    SpriteLibrary& lib = world.GetService<RenderSystem>().sprites();
    ExpectNear(lib.Get("test/square").size(), {1, 1});
    const SpriteInfo& body = lib.Get("player/body"); // 80×100 px with a sidecar pivot at the feet
    ExpectNear(body.size(), {0.8f, 1.0f});
    ExpectNear(body.pivot, {0.5f, 0.04f});
    EXPECT_FALSE(body.missing);

    auto& r = world.CreateObject("hero").AddComponent<SpriteRenderer>();
    r.sprite = "player/body";
    r.transform().SetPosition({10, 0, 0});
    r.transform().SetLocalScale({2, 2, 1});
    // The pivot sits on the object's position. Scaled by 2 the sprite is 1.6 × 2.0 units, so its
    // left edge is 10 - 0.5 × 1.6 = 9.2 and its bottom 0 - 0.04 × 2.0 = -0.08.
    Rect b = r.bounds();
    EXPECT_NEAR(b.x, 10 - 0.8f, 1e-4f);
    EXPECT_NEAR(b.y, -0.08f, 1e-4f);
    EXPECT_NEAR(b.width, 1.6f, 1e-4f);
    EXPECT_NEAR(b.height, 2.0f, 1e-4f);
    r.flipY = true; // mirrored about the pivot: now hangs down from it
    // The 0.08 that lay below the pivot now lies above it, so the bottom is 0.08 - 2.0 = -1.92.
    EXPECT_NEAR(r.bounds().y, 0.08f - 2.0f, 1e-4f);
}

TEST(Sprite, FieldIsTheNameAsAString) {
    World world;
    auto& r = world.CreateObject("hero").AddComponent<SpriteRenderer>();
    std::string error;
    ASSERT_TRUE(SetField(r, "sprite", Value("test/circle"), error)) << error;
    EXPECT_EQ(r.sprite.name(), "test/circle");
    Value v;
    ASSERT_TRUE(GetField(r, "sprite", v, error));
    EXPECT_EQ(v, Value("test/circle"));
    // A value of the wrong type is refused with a message, and the field keeps the name it had.
    EXPECT_FALSE(SetField(r, "sprite", Value(3), error));
    EXPECT_NE(error.find("expected a sprite name"), std::string::npos) << error;
    EXPECT_EQ(r.sprite.name(), "test/circle");
}

TEST(Sprite, BadSpritesAreReportedOnceAndBecomePlaceholders) {
    struct Case {
        const char* name;
        const char* sprite;
        const char* file; // written under sprites/ when set
        const char* text;
        // False for a bad sidecar: the picture itself is good, so it is drawn with default
        // settings instead of being replaced.
        bool placeholder;
        Vec2 size;
        const char* message;
    };
    const Case cases[] = {
        {"missing file",
         "enemies/ghost",
         nullptr,
         "",
         true,
         {1, 1},
         "sprite \"enemies/ghost\": no file sprites/enemies/ghost.svg or .png"},
        {"broken SVG",
         "broken",
         "broken.svg",
         "<svg this is not",
         true,
         {1, 1},
         "sprite \"broken\": cannot decode"},
        {"broken PNG", "bad", "bad.png", "not a png at all", true, {1, 1}, "sprite \"bad\": cannot decode"},
        {"bad sidecar keeps the image",
         "wide",
         "wide.json",
         R"({"ppu": "lots", "pivot": [0]})",
         false,
         {0.8f, 0.4f},
         "wide.json): ppu: expected a positive number"},
        // as floats these are zero and infinite: the sprite's size would be infinite or zero
        {"ppu too small or large for a float",
         "wide",
         "wide.json",
         R"({"ppu": 1e-60, "pivot": [1e300, 0.5]})",
         false,
         {0.8f, 0.4f},
         "wide.json): ppu: expected a positive number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the world and torn down after it, so the world's sprite library works with
        // the temporary folder for its whole life.
        TempAssets assets;
        // Written in each case, since the sidecar cases need a valid picture next to their
        // wide.json.
        assets.Write("wide.svg", kSvg80x40);
        if (c.file) assets.Write(c.file, c.text);
        LogCapture log;
        World world;
        // Three renderers ask for the same bad sprite and measure it, yet the count below must be
        // one.
        for (int i = 0; i < 3; ++i) {
            auto& r = world.CreateObject("o").AddComponent<SpriteRenderer>();
            r.sprite = c.sprite;
            ExpectNear(r.size(), c.size);
        }
        EXPECT_EQ(world.GetService<RenderSystem>().sprites().Get(c.sprite).missing, c.placeholder);
        EXPECT_EQ(log.Count(c.message), 1) << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

// A background layer is copies of its picture side by side: the picture's first column must carry on
// from its last one (a tree running off one end comes back in at the other), or copies show a cut.
TEST(Sprite, BackgroundPicturesCarryOnFromTheirLastColumnToTheirFirst) {
    for (const char* name : {"background/clouds", "background/hills", "background/trees"}) {
        SCOPED_TRACE(name);
        std::string path = Assets::Find(std::string("sprites/") + name + ".svg");
        ASSERT_FALSE(path.empty());
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_TRUE(loaded) << IMG_GetError();
        // A known 32-bit format, so the pixels can be read as whole uint32_t values whatever the
        // loader returned.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(s);
        auto at = [&](int x, int y) {
            // pitch is the length of a row in bytes and may include padding, so it is divided by 4
            // to step in pixels instead of using the width.
            return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        };
        int breaks = 0;
        for (int y = 0; y < s->h; ++y) {
            uint32_t a = at(0, y), b = at(s->w - 1, y);
            int diff = 0;
            // Sums the differences of the four 8-bit channels. A row counts as a break above 96,
            // so 24 in each channel still passes and 25 in each (100) does not.
            for (int shift = 0; shift < 32; shift += 8)
                diff += std::abs(int(a >> shift & 255) - int(b >> shift & 255));
            if (diff > 96) ++breaks;
        }
        // outlines crossing the ends at a slant differ by a row or two each
        EXPECT_LE(breaks, s->h / 100) << breaks << " of " << s->h << " rows change colour across the ends";
        SDL_FreeSurface(s);
    }
}
