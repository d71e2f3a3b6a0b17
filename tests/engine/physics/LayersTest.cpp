/*
 * Checks the layer table that physics filters by: lookups between names and numbers, bit masks,
 * which pairs collide, and how a broken layer file is reported. The table is reached through
 * static calls, so a change made by one test would still be there in the next. Tests that alter it
 * therefore hold a RestoreLayers, which reloads the game's file when they end. Log output is
 * caught with LogCapture and compared by message text.
 */
#include "engine/physics/Layers.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Puts the game's own layers back after a test that loads its own.
struct RestoreLayers {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~RestoreLayers() { Layers::Reload(); }
};
} // namespace

TEST(Layers, TheGameFileNamesLayersAndIgnoresPairs) {
    LogCapture log;
    ASSERT_TRUE(Layers::Reload());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(Layers::LayerToName(12), "PassableCollider");
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(99), "");
    // A mask has one bit per layer number: bits 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(Layers::GetMask({"Player", "Enemy"}), (1u << 8) | (1u << 9));
    int player = Layers::NameToLayer("Player"), detector = Layers::NameToLayer("PassableDetector");
    EXPECT_FALSE(Layers::Collides(player, detector));
    EXPECT_FALSE(Layers::Collides(detector, player));
    EXPECT_TRUE(Layers::Collides(player, Layers::NameToLayer("PassableCollider")));
    EXPECT_FALSE(Layers::Collides(player, 32));
}

TEST(Layers, IgnoringAtRunTimeIsSymmetricAndUndone) {
    RestoreLayers restore;
    // Set as (3, 7) but read back as (7, 3), so a table that stored only one order would fail.
    Layers::IgnoreLayerCollision(3, 7);
    EXPECT_FALSE(Layers::Collides(7, 3));
    Layers::IgnoreLayerCollision(3, 7, false);
    EXPECT_TRUE(Layers::Collides(3, 7));
    LogCapture log;
    Layers::IgnoreLayerCollision(-1, 40);
    EXPECT_TRUE(log.Contains("layers are 0 to 31"));
}

TEST(Layers, BrokenFilesNameTheEntryAndKeepTheGoodOnes) {
    RestoreLayers restore;
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"layers\": ", "test.json: not valid JSON"},
        {"not an object", "[1, 2]", "test.json: expected an object"},
        {"layer number too big", R"({"layers": {"8": "Player", "40": "Far"}})",
         "test.json: \"layers\" entry \"40\": layer numbers are 0 to 31"},
        {"layer number not a number", R"({"layers": {"8": "Player", "x": "Far"}})", "entry \"x\""},
        {"name not a string", R"({"layers": {"8": "Player", "3": 7}})",
         "entry \"3\": expected a non-empty name"},
        {"name twice", R"({"layers": {"8": "Player", "9": "Player"}})",
         "the name \"Player\" is already layer 8"},
        {"unknown name in a pair", R"({"layers": {"8": "Player"}, "ignore": [["Player", "Ghost"]]})",
         "test.json: \"ignore\"[0]: unknown layer \"Ghost\""},
        {"pair of three", R"({"layers": {"8": "Player"}, "ignore": [["Player", "Player", "Player"]]})",
         "\"ignore\"[0]: expected two layer names"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Load returns false for a single bad entry but still applies the others: with "8" and
        // "40" given, layer 8 is named and 40 is dropped.
        EXPECT_FALSE(Layers::Load(c.text, "test.json"));
        EXPECT_TRUE(log.Contains(c.message)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(Layers::NameToLayer("Default"), 0) << "the default layer is always there";
        // The case's own text decides whether Player is expected, since the first two cases define
        // no layers.
        if (std::string(c.text).find("\"8\": \"Player\"") != std::string::npos) {
            EXPECT_EQ(Layers::NameToLayer("Player"), 8) << "good entries are kept";
        }
    }
}
