#pragma once
// Private to engine/prefs: the SQLite file behind Prefs. It opens (or creates) the file, moves a
// damaged one aside, lists the stored rows and writes changes inside one transaction. Nothing here
// writes to the store outside a transaction that Prefs::Save drives.
#include "engine/prefs/PrefValue.h"

#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreFile {
public:
    StoreFile() = default;
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens the store at path, creating it when missing. A file that is not a store (not a
    // database, wrong schema, failed integrity check, empty) is renamed to
    // <path>.broken-<timestamp> with a log line and a fresh store takes its place. Returns false
    // when no file could be used at all; the store then lives in memory for this run.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Every row with a usable value; a row whose value can't be one (a blob, an int out of range)
    // is logged with the file and key and skipped.
    void Load(const std::function<void(std::string key, PrefValue value)>& row);

    bool Begin();
    bool ClearAll();
    bool Put(std::string_view key, const PrefValue& value);
    bool Remove(std::string_view key);
    bool Commit();
    void Rollback();

private:
    std::string OpenExisting(const std::string& path); // empty when the store is usable, else why not
    bool CreateFresh(const std::string& path);
    bool OpenInMemory();
    bool Prepare();
    std::string CheckStore();
    bool Step(sqlite3_stmt* stmt, std::string_view what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::string path_;
};

} // namespace engine
