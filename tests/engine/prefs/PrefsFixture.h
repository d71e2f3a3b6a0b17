#pragma once
// A temporary folder for one test's store, and raw access to the store file, as an attacker or a
// damaged disk would have it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;

class PrefsFixture : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimble-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (fs::path(dir) / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Files in the folder whose names start with the store's name and ".broken-".
    std::vector<std::string> BrokenFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().starts_with("prefs.sqlite.broken-"))
                out.push_back(e.path().string());
        }
        return out;
    }

    static std::string ReadBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs one statement on the store file directly, text parameters bound in order.
    void RawSql(const std::string& sql, const std::vector<std::string>& params = {}) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        for (size_t i = 0; i < params.size(); ++i) {
            sqlite3_bind_text(stmt, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    // The stored text of a key, read directly from the file.
    std::string RawValue(const std::string& key) const {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            out.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                       size_t(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }

    std::string dir;
    std::string path;
};

} // namespace prefs_test
