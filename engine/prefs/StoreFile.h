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

    // Opens the store at path, creating it when missing. A file whose content is proven damaged
    // (not a database, wrong schema, failed integrity check, empty) is renamed to
    // <path>.broken-<timestamp> with a log line and a fresh store takes its place. A file that
    // can't be used for any other reason (in use by another program, no permission, read-only, an
    // I/O error) is left untouched. Returns false when no file could be used at all; the store
    // then lives in memory for this run, starting from the file's content when it could be read.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // Why the store lives in memory only, for the player; empty while it is on disk.
    const std::string& MemoryOnlyReason() const { return memoryOnlyReason_; }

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
    struct Problem {
        std::string text; // empty when the store is usable
        bool damaged = false;
        bool readable = false; // its rows could still be copied
    };
    Problem OpenExisting(const std::string& path);
    Problem Classify(std::string text, bool readable) const;
    bool CreateFresh(const std::string& path);
    bool OpenInMemory(const std::string& reason, sqlite3* source = nullptr);
    bool Prepare();
    Problem CheckStore();
    bool Step(sqlite3_stmt* stmt, std::string_view what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::string path_;
    std::string memoryOnlyReason_;
};

} // namespace engine
