/*
 * Checks which lines of the "Hints" text can turn up as loading hints, what happens when the text
 * is missing or empty, and that a seed repeats the sequence. Each test points the assets root at
 * its own temporary folder before it makes the world and the canvas, then calls RandomHint many
 * times over.
 */
#include "game/core/LoadingCanvas.h"

#include "TestWorld.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

using game::LoadingCanvas;
namespace fs = std::filesystem;

namespace {

// An assets folder whose only content is the given "Hints" text (none: no Hints asset at all).
struct HintsAssets {
    std::string saved = engine::Assets::Root();
    fs::path root;
    // No value and an empty string are different cases: the first leaves the folder without a
    // Hints file, the second writes one of zero bytes. Each leads to its own log line.
    explicit HintsAssets(std::optional<std::string> hints) {
        std::string pattern = (fs::temp_directory_path() / "brimble-hints-XXXXXX").string();
        root = mkdtemp(pattern.data());
        if (hints) {
            fs::create_directories(root / "text");
            std::ofstream(root / "text/Hints.txt", std::ios::binary) << *hints;
        }
        engine::Assets::SetRoot(root.string());
    }
    ~HintsAssets() {
        engine::Assets::SetRoot(saved);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// A set drops order and repeats, so the result says which hints can appear, not how often.
std::set<std::string> HintsShown(const LoadingCanvas& screen, int draws) {
    std::set<std::string> shown;
    for (int i = 0; i < draws; ++i) shown.insert(screen.RandomHint());
    return shown;
}

} // namespace

TEST(LoadingHints, ThePieceAfterTheLastLineFeedIsNeverShown) {
    struct Case {
        const char* name;
        const char* text;
        std::set<std::string> shown;
    };
    // "first\nsecond" loses "second", since no line feed follows it. A text with no line feed at
    // all is the exception: "only" is shown whole. Splitting is at the line feed alone, so a
    // carriage return stays on the hint.
    const Case cases[] = {
        {"three lines with a final line feed", "one\ntwo\nthree\n", {"one", "two", "three"}},
        {"two lines without one", "first\nsecond", {"first"}},
        {"a single line", "only", {"only"}},
        {"lines ending in CR LF keep their carriage return", "one\r\ntwo\r\n", {"one\r", "two\r"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintsAssets assets{std::string(c.text)};
        testing_support::TestWorld t;
        auto& screen = t.world().CreateObject("LoadingCanvas").AddComponent<LoadingCanvas>();
        // With three equally likely lines, the chance that 200 draws miss one is vanishingly
        // small, so the random pick does not make the test unsteady.
        EXPECT_EQ(HintsShown(screen, 200), c.shown);
    }
}

TEST(LoadingHints, AMissingOrEmptyHintsTextShowsNoHintAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        const char* line;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "no text asset \"Hints\""},
        {"empty", std::string(), "the text asset \"Hints\" is empty"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintsAssets assets{c.text};
        testing_support::TestWorld t;
        auto& screen = t.world().CreateObject("LoadingCanvas").AddComponent<LoadingCanvas>();
        EXPECT_EQ(HintsShown(screen, 5), std::set<std::string>{""});
        // Five draws, one line: the problem is not logged again for each hint asked for.
        EXPECT_EQ(t.log().Count(c.line), 1);
    }
}

TEST(LoadingHints, TheSameSeedGivesTheSameHints) {
    HintsAssets assets{std::string("a\nb\nc\nd\ne\n")};
    auto draw = [] {
        testing_support::TestWorld t;
        // Seeded after the world is made and before the canvas, so both runs draw from the same
        // starting point whatever earlier tests used up.
        engine::Random::Global().Seed(7);
        auto& screen = t.world().CreateObject("LoadingCanvas").AddComponent<LoadingCanvas>();
        std::string seq;
        for (int i = 0; i < 20; ++i) seq += screen.RandomHint();
        return seq;
    };
    EXPECT_EQ(draw(), draw());
}
