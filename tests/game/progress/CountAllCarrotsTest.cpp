// The carrot-count tool: every level of the build loaded in turn, its count noted and the file
// written whole into the output folder only, or a clear log line and no file.
#include "game/progress/CountAllCarrots.h"

#include "TestWorld.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "game/save/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using game::CountAllCarrots;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Carrots(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += ", {\"name\": \"Carrot" + std::to_string(i) + "\", \"tag\": \"Carrot\"}";
    return objects;
}

// A build of the main menu, two levels and the tool's scene: level 1 has a ScoreKeeping, which
// stores its 12 carrots when the level starts; level 2, a placeholder, has none and 9 carrots.
struct CountAssets {
    std::string saved = engine::Assets::Root();
    fs::path root;

    CountAssets() {
        std::string pattern = (fs::temp_directory_path() / "brimble-carrots-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(Assets());
        fs::copy_file(fs::path(BRIMBLE_SOURCE_DIR) / "assets/settings.json", Assets() / "settings.json");
        WriteFile(Assets() / "build.json",
                  R"({"scenes": ["MainMenu", "Level1", "Level2", "CountAllCarrots"]})");
        WriteFile(Assets() / "scenes/MainMenu.json", R"({"objects": []})");
        WriteFile(Assets() / "scenes/Level1.json",
                  R"({"objects": [{"name": "Player", "components": [{"type": "ScoreKeeping"}]})" +
                      Carrots(12) + "]}");
        WriteFile(Assets() / "scenes/Level2.json", R"({"objects": [{"name": "Exit"})" + Carrots(9) + "]}");
        WriteFile(Assets() / "scenes/CountAllCarrots.json", R"({"objects": [
          {"name": "CountAllCarrots", "components": [{"type": "CountAllCarrots", "fields": {"text": "@progress"}}]},
          {"name": "Progress", "id": "progress", "components": [{"type": "Text", "fields": {"text": "old"}}]}]})");
        engine::Assets::SetRoot(Assets().string());
    }
    ~CountAssets() {
        engine::Assets::SetRoot(saved);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path Assets() const { return root / "assets"; }
};

// The tool's scene loaded over those assets, and the count run to its end.
struct CountRun {
    CountAssets assets;
    testing_support::TestWorld t;
    CountAllCarrots* tool = nullptr;

    CountRun() {
        t.LoadScene("CountAllCarrots");
        if (engine::Object* o = t.world().Find("CountAllCarrots")) tool = o->GetComponent<CountAllCarrots>();
        EXPECT_NE(tool, nullptr);
    }
    // Runs the count until the file is written or an error is logged.
    void Count() {
        if (!tool) return;
        tool->CountCarrots();
        for (int i = 0; i < 600 && !t.log().Contains("napisao fajl") && !t.log().Contains("CountAllCarrots:");
             ++i)
            t.Frames(1);
    }
    fs::path Out() const { return assets.root / "out"; }
};

TEST(CountAllCarrots, WritesEveryLevelsCountIntoTheOutputFolderOnly) {
    CountRun run;
    fs::create_directories(run.Out());
    CountAllCarrots::SetOutputFolder(run.t.world(), run.Out().string());
    game::Data::SetMaxCarots(1, 5); // what an earlier version of level 1 held
    run.Count();

    EXPECT_EQ(ReadFile(run.Out() / "CarrotCountDump.txt"), "1:12\n2:9\n");
    // the temporary file is gone and nothing was written beside the assets
    EXPECT_EQ(std::distance(fs::directory_iterator(run.Out()), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(run.assets.root / "CarrotCountDump.txt"));
    EXPECT_FALSE(fs::exists(run.assets.Assets() / "CarrotCountDump.txt"));
    ASSERT_NE(run.tool, nullptr);
    ASSERT_EQ(run.tool->list.size(), 2u);
    EXPECT_EQ(run.tool->list[1].ToString(), "2:9");
    EXPECT_TRUE(run.t.log().Contains("loading level:2"));
    EXPECT_EQ(run.t.log().Count("nije level!"), 1); // the tool's own scene
    EXPECT_EQ(run.t.world().sceneName, "Level2");
}

TEST(CountAllCarrots, AFailureIsLoggedWithTheReasonAndWritesNoFile) {
    struct Case {
        const char* name;
        bool unwritableFolder;    // the output folder lies under a plain file
        const char* missingScene; // a level whose scene file is gone, or null
        std::vector<std::string> logged;
    };
    Case cases[] = {
        {"a folder that cannot hold files",
         true,
         nullptr,
         {"cannot write the carrot count \"", "/plain-file/out/CarrotCountDump.txt\": Not a directory"}},
        {"a level that does not load",
         false,
         "Level2",
         {"level 2 did not load (scene \"Level2\": cannot read", "so no carrot count was written"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountRun run;
        fs::create_directories(run.Out());
        WriteFile(run.assets.root / "plain-file", "not a folder");
        if (c.missingScene)
            fs::remove(run.assets.Assets() / "scenes" / (std::string(c.missingScene) + ".json"));
        fs::path folder = c.unwritableFolder ? run.assets.root / "plain-file" / "out" : run.Out();
        CountAllCarrots::SetOutputFolder(run.t.world(), folder.string());
        run.Count();
        for (const std::string& line : c.logged) EXPECT_TRUE(run.t.log().Contains(line)) << line;
        EXPECT_FALSE(run.t.log().Contains("napisao fajl"));
        EXPECT_FALSE(fs::exists(run.Out() / "CarrotCountDump.txt"));
        EXPECT_FALSE(fs::exists(run.Out() / "CarrotCountDump.txt.tmp"));
    }
}

} // namespace
