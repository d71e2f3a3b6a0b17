#pragma once
// A world over its own temporary assets folder (a build list of LEVELS levels between the main
// menu and a trailing non-level scene, the game's real settings.json, a TextDB written per test)
// and an empty data directory, with Data reopened on it and every log line captured.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "game/save/Data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace save_test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class SaveFixture : public ::testing::Test {
public:
    static constexpr int LEVELS = 12; // recipes 0 and 1 whole, recipe 2 with levels 11 and 12

    void SetUp() override {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "brimble-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedRoot = engine::Assets::Root();
        fs::create_directories(Assets());
        fs::copy_file(fs::path(savedRoot) / "settings.json", Assets() / "settings.json");
        WriteBuildList(LEVELS);
        engine::Assets::SetRoot(Assets().string());
        engine::DataDirectory::SetOverride((fs::path(dir) / "data").string());
        world = std::make_unique<engine::World>();
        game::Data::Reopen();
    }

    void TearDown() override {
        game::Data::Close();
        world.reset();
        engine::Assets::SetRoot(savedRoot);
        engine::DataDirectory::SetOverride("");
        fs::remove_all(dir);
    }

    fs::path Assets() const { return fs::path(dir) / "assets"; }
    std::string StorePath() const { return (fs::path(dir) / "data" / "prefs.sqlite").string(); }

    void WriteBuildList(int levels) const {
        std::string scenes = "\"MainMenu\"";
        for (int n = 1; n <= levels; ++n) scenes += ", \"Level" + std::to_string(n) + "\"";
        WriteFile(Assets() / "build.json", "{\"scenes\": [" + scenes + ", \"Credits\"]}");
    }
    void WriteTextDB(const std::string& text) const { WriteFile(Assets() / "text" / "TextDB.txt", text); }

    // Closes the store and opens it again from the file, as the next run would.
    void NextRun() const { game::Data::Reopen(); }

    // A value of the encrypted store as the game reads it ("" when absent).
    static std::string Secure(const std::string& key) {
        return game::Data::Store().secure.GetString(key, "");
    }
    static bool NothingStored() {
        game::SaveEntries e = game::Data::StoredEntries();
        return e.plain.empty() && e.secure.empty();
    }
    // The sealed text a key has in the store file.
    static std::string RawSecure(const std::string& key) {
        game::SaveStore& s = game::Data::Store();
        return s.prefs.GetString(s.secure.HashedKey(key), "");
    }

    // Writes a raw text under a stored name in the file, as a damaged disk or an editing player
    // would; Data is closed first and opens the file again on next use.
    void RawWrite(const std::string& storedName, const std::string& text) const {
        game::Data::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(stmt, 1, storedName.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    std::string dir;
    std::string savedRoot;
    std::unique_ptr<engine::World> world;
    engine::LogCapture log;
};

} // namespace save_test
