#include "engine/prefs/StoreFile.h"

#include "engine/core/Log.h"
#include "engine/platform/UtcClock.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int SCHEMA_VERSION = 1;
constexpr int BUSY_TIMEOUT_MS = 2000;

// The companions SQLite may keep next to the database; they travel with it when it moves aside.
constexpr const char* COMPANIONS[] = {"-journal", "-wal", "-shm"};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// Runs a fixed statement to its end; the error text, or empty on success.
std::string RunFixed(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    if (!s.stmt) return sqlite3_errmsg(db);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
}

// The first column of each row of a fixed query, or the error text in `error`.
std::vector<std::string> QueryColumn(sqlite3* db, const char* sql, int column, std::string& error) {
    std::vector<std::string> out;
    Statement s(db, sql);
    if (!s.stmt) {
        error = sqlite3_errmsg(db);
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, column));
        out.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    return out;
}

// Durable commits that a kill at any moment can't tear: see docs/prefs.md for the choice.
std::string SetPragmas(sqlite3* db) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    std::string error;
    auto mode = QueryColumn(db, "PRAGMA journal_mode=DELETE", 0, error);
    if (!error.empty()) return error;
    if (mode.empty() || mode[0] != "delete") return "could not set the rollback journal";
    return RunFixed(db, "PRAGMA synchronous=FULL");
}

// "20270101-000000" of the game's universal-time clock.
std::string Timestamp() {
    std::string t = FormatUtc(UtcClock::Now()); // 2027-01-01T00:00:00Z
    return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2) + "-" + t.substr(11, 2) + t.substr(14, 2) +
           t.substr(17, 2);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the store and its companions to a free <path>.broken-<timestamp>[-n]; empty on failure.
std::string MoveAside(const std::string& path) {
    std::string base = path + ".broken-" + Timestamp();
    std::string aside = base;
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : COMPANIONS) {
        if (Exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

// Fresh stores are built in <path>.new-<pid>-<n>; an older build used <path>.new.
constexpr const char* TEMP_SUFFIX = ".new-";

void RemoveWithCompanions(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : COMPANIONS) fs::remove(path + suffix, ec);
}

// Half-made fresh stores of runs that died while creating them: the old fixed name, and side
// files whose process is gone. A living process's side file is its own business.
void RemoveLeftOverTemps(const std::string& path) {
    RemoveWithCompanions(path + ".new");
    fs::path folder = fs::path(path).parent_path();
    std::string prefix = fs::path(path).filename().string() + TEMP_SUFFIX;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        fs::remove(entry.path(), ec);
    }
}

// Puts the finished side file at path unless a store is there by now; the error text or empty.
std::string PlaceUnlessTaken(const std::string& temp, const std::string& path) {
    if (::link(temp.c_str(), path.c_str()) == 0) return {};
    int err = errno;
    if (err == EEXIST) return {}; // another process made the store first: open that one
    if (err != EPERM && err != ENOTSUP && err != EXDEV) return std::strerror(err);
    // a file system without hard links: a rename, which could replace a store made meanwhile
    if (Exists(path)) return {};
    std::error_code ec;
    fs::rename(temp, path, ec);
    return ec ? ec.message() : std::string();
}

// Makes a rename inside the folder survive a power cut, not only a killed process.
void SyncFolder(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string CreateSchema(sqlite3* db) {
    for (const char* sql : {"BEGIN IMMEDIATE", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)",
                            "PRAGMA user_version=1", "COMMIT"}) {
        std::string error = RunFixed(db, sql);
        if (!error.empty()) return error;
    }
    return {};
}

// A stored value as one of ours, or nullopt when it can't be one.
std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue(int(v));
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(stmt, column);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return PrefValue(float(v));
    }
    case SQLITE_TEXT: {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return PrefValue(std::string(text, size_t(sqlite3_column_bytes(stmt, column))));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

StoreFile::~StoreFile() {
    Close();
}

void StoreFile::Close() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &put_, &remove_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool StoreFile::Open(const std::string& path) {
    Close();
    path_ = path;
    memoryOnlyReason_.clear();
    RemoveLeftOverTemps(path);
    if (!Exists(path)) {
        if (CreateFresh(path)) return true;
        return OpenInMemory("the store \"" + path + "\" could not be created");
    }
    Problem problem = OpenExisting(path);
    if (problem.text.empty()) return true;
    if (!problem.damaged) {
        // Not the file's fault: it stays as it is, for a later run that can use it.
        std::string reason = "the store \"" + path + "\" cannot be used (" + problem.text + ")";
        Log::Error("prefs: " + reason + "; the file is kept untouched");
        sqlite3* source = db_;
        db_ = nullptr;
        Close();
        bool ok = OpenInMemory(reason, problem.readable ? source : nullptr);
        sqlite3_close(source);
        return ok;
    }
    Close();
    std::string aside = MoveAside(path);
    if (aside.empty()) {
        Log::Error("prefs: store \"" + path + "\" is damaged (" + problem.text +
                   ") and could not be moved aside");
        return OpenInMemory("the store \"" + path + "\" is damaged and could not be moved aside");
    }
    Log::Info("prefs: store \"" + path + "\" is damaged (" + problem.text + "); moved it to \"" + aside +
              "\" and started a fresh store");
    return CreateFresh(path) || OpenInMemory("the store \"" + path + "\" could not be created");
}

StoreFile::Problem StoreFile::OpenExisting(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {"it is not a regular file", false, false};
    if (fs::file_size(path, ec) == 0 && !ec) return {"the file is empty", true, false};
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return Classify(db_ ? sqlite3_errmsg(db_) : "could not open the file", false);
    std::string problem = SetPragmas(db_);
    if (!problem.empty()) return Classify(problem, false);
    Problem content = CheckStore();
    if (!content.text.empty()) return content;
    // SQLite falls back to reading when the file may not be written: nothing would ever be saved
    if (sqlite3_db_readonly(db_, "main") == 1) return {"the file is read-only", false, true};
    if (!Prepare()) return Classify(sqlite3_errmsg(db_), false);
    return {};
}

// Only what SQLite calls a damaged database is damage: a lock, a permission, an I/O error or a
// full disk say nothing about the file's content.
StoreFile::Problem StoreFile::Classify(std::string text, bool readable) const {
    int code = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) text = "it is in use by another program";
    return {std::move(text), code == SQLITE_CORRUPT || code == SQLITE_NOTADB, readable};
}

// Integrity first, then the schema this code writes: one table prefs(key, value), version 1.
StoreFile::Problem StoreFile::CheckStore() {
    std::string error;
    auto integrity = QueryColumn(db_, "PRAGMA integrity_check", 0, error);
    if (!error.empty()) return Classify(error, false);
    if (integrity.empty() || integrity[0] != "ok") {
        return {"failed the integrity check: " +
                    (integrity.empty() ? std::string("no answer") : integrity[0]),
                true, false};
    }
    auto version = QueryColumn(db_, "PRAGMA user_version", 0, error);
    if (!error.empty()) return Classify(error, false);
    if (version.empty() || version[0] != std::to_string(SCHEMA_VERSION))
        return {"not a preference store", true, false};
    auto columns = QueryColumn(db_, "PRAGMA table_info(prefs)", 1, error);
    if (!error.empty()) return Classify(error, false);
    if (columns != std::vector<std::string>{"key", "value"}) return {"unexpected schema", true, false};
    return {};
}

// The schema is written into a side file of this process's own that is linked into place once
// complete, so a run that dies while creating the store leaves either no store or a whole one,
// and a second process creating the store at the same moment neither removes this one's file
// nor replaces the store it already opened.
bool StoreFile::CreateFresh(const std::string& path) {
    static int counter = 0;
    std::string temp = path + TEMP_SUFFIX + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    RemoveWithCompanions(temp);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string error =
        rc == SQLITE_OK ? SetPragmas(db) : std::string(db ? sqlite3_errmsg(db) : "out of memory");
    if (error.empty()) error = CreateSchema(db);
    sqlite3_close(db);
    if (error.empty()) error = PlaceUnlessTaken(temp, path);
    RemoveWithCompanions(temp);
    if (!error.empty()) {
        Log::Error("prefs: could not create the store \"" + path + "\": " + error);
        return false;
    }
    SyncFolder(path);
    Problem problem = OpenExisting(path);
    if (problem.text.empty()) return true;
    Close();
    Log::Error("prefs: the fresh store \"" + path + "\" does not open: " + problem.text);
    return false;
}

bool StoreFile::OpenInMemory(const std::string& reason, sqlite3* source) {
    Close();
    memoryOnlyReason_ = reason;
    Log::Error("prefs: preferences for \"" + path_ + "\" are kept in memory only for this run");
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        Close();
        return false;
    }
    // a store that can be read but not written still shows the player's progress
    bool copied = false;
    if (source) {
        sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
        copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        sqlite3_backup_finish(copy);
    }
    if ((!copied && !CreateSchema(db_).empty()) || !Prepare()) Close();
    return false;
}

bool StoreFile::Prepare() {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&put_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

void StoreFile::Load(const std::function<void(std::string, PrefValue)>& row) {
    if (!db_) return;
    Statement s(db_, "SELECT key, value FROM prefs");
    if (!s.stmt) return;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(s.stmt, 0)));
        std::optional<PrefValue> value = ReadValue(s.stmt, 1);
        if (!value) {
            Log::Info("prefs: store \"" + path_ + "\" key \"" + key +
                      "\": the value is not an int, float or string in range; ignoring it");
            continue;
        }
        row(std::move(key), std::move(*value));
    }
}

bool StoreFile::Step(sqlite3_stmt* stmt, std::string_view what) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("prefs: store \"" + path_ + "\": " + std::string(what) + " failed: " + sqlite3_errmsg(db_));
    return false;
}

bool StoreFile::Begin() {
    return db_ && Step(begin_, "starting a save");
}
bool StoreFile::ClearAll() {
    return Step(clear_, "deleting every key");
}
bool StoreFile::Commit() {
    return Step(commit_, "committing a save");
}

void StoreFile::Rollback() {
    if (db_ && !sqlite3_get_autocommit(db_)) Step(rollback_, "rolling back a save");
}

bool StoreFile::Put(std::string_view key, const PrefValue& value) {
    sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(put_, 2, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(put_, 2, double(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(put_, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
    return Step(put_, "writing a key");
}

bool StoreFile::Remove(std::string_view key) {
    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_STATIC);
    return Step(remove_, "deleting a key");
}

} // namespace engine
