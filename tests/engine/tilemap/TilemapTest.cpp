/*
 * Checks how rows of characters turn into drawn tiles and colliders, at two levels. The TileGrid
 * tests call Read and SolidRects directly, without a world, and compare merged rectangles and
 * fault texts. The Tilemap tests go through LoadMap, which wraps a component's JSON fields in a
 * one-object scene and loads it into a World; they then look at what built() returns, an object
 * with the tile sprites as children and the box colliders on itself. Palette() and kPaletteJson
 * give the two routes the same tiles, except that the JSON has no invisible block.
 */
#include "engine/tilemap/Tilemap.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/TileGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// g: solid grass, d: solid dirt, f: a flower drawn but not solid, i: an invisible solid block.
std::vector<TilePaletteEntry> Palette() {
    // The order counts: the fault cases expect "d" at palette[1] and an appended entry at
    // palette[4], so inserting or moving an entry here changes those messages.
    return {{"g", Sprite("level/grass"), true},
            {"d", Sprite("level/dirt"), true},
            {"f", Sprite("level/flower"), false},
            {"i", Sprite(), true}};
}

// A scene with one Tilemap object "Ground" at `position`, read from a scene file.
Object* LoadMap(World& world, const std::string& fields, const std::string& position = "[0, 0]") {
    // Both strings are pasted in as raw JSON, so `fields` must be a complete object and `position`
    // a complete array.
    std::string text = R"({"objects": [{"name": "Ground", "position": )" + position +
                       R"(, "components": [{"type": "Tilemap", "fields": )" + fields + "}]}]}";
    std::vector<Object*> roots;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void. A
    // failed load can therefore reach the return below as an empty list, which gives the caller a
    // null to check.
    EXPECT_TRUE(LoadSceneText(world, "TilemapTest", text, nullptr, &roots));
    return roots.empty() ? nullptr : roots[0];
}

// The flower leaves out "solid" and relies on it defaulting to false: the collider test below
// expects no box for the flower's square.
const char* kPaletteJson = R"([{"tile": "g", "sprite": "level/grass", "solid": true},
                               {"tile": "d", "sprite": "level/dirt", "solid": true},
                               {"tile": "f", "sprite": "level/flower"}])";

} // namespace

// Rectangles are {column, row, width, height} in squares, with row 0 at the top. A run joins the
// block above only if both cover the same columns: "gggg" over "dddd" gives {0, 0, 4, 2}, while
// the two "dd.." rows below are narrower and start {0, 2, 2, 2}. The comparison is ordered, by
// starting row and then left to right. The last case also shows that a space, like a dot, reads as
// an empty square.
TEST(TileGrid, SolidSquaresMergeIntoRowRunsStackedWhereTheirSpansMatch) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<TileRect> rects;
    };
    std::vector<Case> cases = {
        {"one row is one run", {"gggg"}, {{0, 0, 4, 1}}},
        {"a gap splits a row", {"gg.gg"}, {{0, 0, 2, 1}, {3, 0, 2, 1}}},
        {"grass and dirt of equal span stack into one block", {"ggg", "ddd", "ddd"}, {{0, 0, 3, 3}}},
        {"drawn but not solid squares make no shape", {"gfg"}, {{0, 0, 1, 1}, {2, 0, 1, 1}}},
        {"invisible solid squares still collide", {"ii"}, {{0, 0, 2, 1}}},
        {"blocks of different depth side by side keep one unbroken top",
         {"gggg", "dddd", "dd..", "dd.."},
         {{0, 0, 4, 2}, {0, 2, 2, 2}}},
        {"a step: each row narrower than the one below",
         {"..g", ".gd", "gdd"},
         {{2, 0, 1, 1}, {1, 1, 2, 1}, {0, 2, 3, 1}}},
        {"a block resting under a gap starts again",
         {"g.g", "...", "ggg"},
         {{0, 0, 1, 1}, {2, 0, 1, 1}, {0, 2, 3, 1}}},
        {"nothing solid", {"...", "f f"}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileGrid grid;
        std::vector<std::string> faults;
        // Read has to succeed before the rectangles mean anything. A failure here ends the whole
        // test, so the later cases do not run.
        ASSERT_TRUE(grid.Read(c.rows, Palette(), faults));
        EXPECT_EQ(grid.SolidRects(Palette()), c.rects);
    }
}

// Rows and columns in the messages count from 1, palette entries from 0. Row widths are measured
// against row 1, so "gggg", "ggg", "gggg" gives one fault, for row 2. Reading goes on after a
// fault: "gz", "ggg" reports both the unknown tile and the ragged row, in row order.
TEST(TileGrid, FaultsNameTheRowAndColumnAndLeaveTheGridEmpty) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<TilePaletteEntry> palette;
        std::vector<std::string> faults;
    };
    // Takes a fresh copy of the palette and puts the bad entry last, at index 4, leaving the first
    // four valid.
    auto extra = [](TilePaletteEntry e) {
        auto p = Palette();
        p.push_back(std::move(e));
        return p;
    };
    std::vector<Case> cases = {
        {"unknown character",
         {"ggg", "gxg"},
         Palette(),
         {"row 2 column 2: unknown tile \"x\" (not in the palette)"}},
        {"unprintable character",
         {std::string("g\tg")},
         Palette(),
         {"row 1 column 2: unknown tile 0x09 (not in the palette)"}},
        {"ragged rows", {"gggg", "ggg", "gggg"}, Palette(), {"row 2 has 3 columns, row 1 has 4"}},
        {"every fault is listed",
         {"gz", "ggg"},
         Palette(),
         {"row 1 column 2: unknown tile \"z\" (not in the palette)", "row 2 has 3 columns, row 1 has 2"}},
        {"a palette tile of two characters",
         {"g"},
         extra({"ab", Sprite(), true}),
         {"palette[4]: \"tile\" must be one character, got \"ab\""}},
        {"a palette tile given twice",
         {"g"},
         extra({"d", Sprite(), false}),
         {"palette[4]: tile \"d\" is already palette[1]"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileGrid grid;
        std::vector<std::string> faults;
        EXPECT_FALSE(grid.Read(c.rows, c.palette, faults));
        EXPECT_EQ(faults, c.faults);
        // Rows that were good by themselves are dropped too, as with "ggg" above "gxg": a failed
        // Read leaves no half-filled grid.
        EXPECT_EQ(grid.rows(), 0);
    }
}

TEST(Tilemap, BuildsTileSpritesAndMergedCollidersOnTheEnvironmentLayer) {
    World world;
    // the map's top-left corner lands on (-3, 0): a post with a flower beside it, a step, a floor
    Object* ground = LoadMap(world,
                             std::string(R"({"origin": [0, 2], "sortingOrder": 3, "palette": )") +
                                 kPaletteJson + R"(, "rows": ["gf...", "dg...", "ddggg", "ddddd"]})",
                             "[-3, -2]");
    ASSERT_NE(ground, nullptr);
    Object* tiles = ground->GetComponent<Tilemap>()->built();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->layer, Layers::NameToLayer("Environment"));

    // Row by row the drawn squares are 2 + 2 + 5 + 5 = 14.
    EXPECT_EQ(tiles->transform().childCount(), 14); // every drawn square, the flower included
    Object* first = tiles->transform().GetChild(0);
    // Tiles are placed by their centre, half a square right of and below the corner: -3 + 0.5 and
    // 0 - 0.5.
    EXPECT_EQ(first->transform().position(), Vec3(-2.5f, -0.5f, 0));
    auto* sr = first->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite.name(), "level/grass");
    EXPECT_EQ(sr->sortingOrder, 3);

    std::vector<BoxCollider*> boxes;
    // The colliders sit on the built object itself, not on the tile children, so merging does not
    // depend on how many sprites are drawn.
    tiles->GetComponents(boxes);
    struct Expect {
        Vec2 min, max;
    };
    // tops at whole heights, exactly: the post, the step, the two floor rows as one block
    std::vector<Expect> expected = {{{-3, -1}, {-2, 0}}, {{-3, -2}, {-1, -1}}, {{-3, -4}, {2, -2}}};
    // Stops here on a mismatch, because the loop indexes `expected` by the number of boxes found.
    ASSERT_EQ(boxes.size(), expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        Bounds b = boxes[i]->bounds();
        // Compared without a tolerance: whole numbers this small are exact in a float.
        EXPECT_EQ(b.min, expected[i].min);
        EXPECT_EQ(b.max, expected[i].max);
    }
}

// Eight columns from x = -4 reach x = 4, and both rows merge into one box with its top at y = 0.
// The ray starts at y = 5 with length 10, so it can reach y = -5, and x = 0.3 keeps it off the
// borders between squares.
TEST(Tilemap, ARayDownMeetsTheGroundTopAtItsWholeHeight) {
    World world;
    LoadMap(world, std::string(R"({"palette": )") + kPaletteJson + R"(, "rows": ["gggggggg", "dddddddd"]})",
            "[-4, 0]");
    world.Step(0.02f); // colliders join the physics world at a fixed step
    auto hit = world.GetService<PhysicsWorld>().Raycast({0.3f, 5}, {0, -1}, 10, Layers::kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0, 1e-5);
}

TEST(Tilemap, AMapWithFaultsBuildsNothingAndNamesTheObjectRowAndColumn) {
    World world;
    // Must exist before the map is loaded, since the fault is logged during LoadMap.
    LogCapture log;
    Object* ground =
        LoadMap(world, std::string(R"({"palette": )") + kPaletteJson + R"(, "rows": ["ggg", "gqg"]})");
    // A bad map does not refuse the scene: LoadMap still expects the load to succeed and the
    // object is there, just without tiles.
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetComponent<Tilemap>()->built(), nullptr);
    EXPECT_EQ(ground->transform().childCount(), 0);
    // One fault gives one log line; the assert also guards the indexing below.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
    EXPECT_EQ(log.lines()[0].text,
              "object \"Ground\" Tilemap: row 2 column 2: unknown tile \"q\" (not in the palette)");
}

TEST(Tilemap, ACopyRebuildsItsOwnTilesInsteadOfDoublingThem) {
    World world;
    Object* ground = LoadMap(world, std::string(R"({"palette": )") + kPaletteJson + R"(, "rows": ["gg"]})");
    ASSERT_NE(ground, nullptr);
    Object& copy = Instantiate(*ground, {10, 0, 0}, 0);
    // The source already has its built child when it is copied. A copy that kept a clone of that
    // child and also built its own would have two.
    EXPECT_EQ(copy.transform().childCount(), 1);
    Object* tiles = copy.GetComponent<Tilemap>()->built();
    ASSERT_NE(tiles, nullptr);
    // Shows that the copy's built() points at tiles under the copy, not at those of the source
    // object.
    EXPECT_TRUE(tiles->transform().IsChildOf(copy));
    EXPECT_EQ(tiles->transform().childCount(), 2);
    EXPECT_EQ(ground->GetComponent<Tilemap>()->built()->transform().childCount(), 2);
}
