#pragma once
// The preference store: int, float and string values by key, kept in an SQLite file (the game
// passes <data dir>/prefs.sqlite).
//
// Writes, deletions and DeleteAll are held in memory until Save(), which commits all of them in
// one transaction; reads see the pending writes. After a crash at any moment the file holds
// exactly the last completed Save. A store file whose content is damaged is moved aside, never
// deleted, and a fresh store is started; one that can't be used for another reason is kept
// untouched and the values live in memory (see docs/prefs.md). Not thread-safe: one owner uses it.
#include "engine/prefs/PrefValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoreFile;

class Prefs {
public:
    // Keys starting with this belong to SecurePrefs; the plain setters refuse them (with a log
    // line) so that a plain key can never overwrite or remove a sealed value.
    static constexpr std::string_view SECURE_KEY_PREFIX = "~secure:";

    Prefs();
    explicit Prefs(const std::string& path); // Open(path)
    ~Prefs();                                // pending writes are dropped, not saved
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens (or creates) the store at path, dropping anything pending from a previous store.
    // Always leaves a usable store; returns false when the file could not be used and the
    // values live in memory for this run (logged).
    bool Open(const std::string& path);
    const std::string& Path() const { return path_; }
    // Why the values live in memory only for this run (the file is unusable and was kept
    // untouched, or could not be made); empty while the store is on disk. Save still succeeds
    // then, but nothing reaches the disk.
    const std::string& MemoryOnlyReason() const;
    bool IsMemoryOnly() const { return !MemoryOnlyReason().empty(); }

    // A value of another type than asked for reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The same without a copy, for reads in a frame; valid until the next write.
    std::string_view GetStringView(std::string_view key, std::string_view defaultValue = {}) const;
    const PrefValue* Find(std::string_view key) const; // null when absent; valid until the next write
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value); // NaN is refused: SQLite can't store it
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll(); // every key, sealed ones included

    // Commits every pending change in one transaction. On failure (logged) nothing is written and
    // the changes stay pending.
    bool Save();
    bool HasPendingChanges() const { return clearAll_ || dirtyCount_ > 0; }

    // Every plain key and its value, pending writes included, in key order (for --dump-prefs).
    // Sealed values are listed, decrypted, by SecurePrefs::Entries().
    std::vector<PrefEntry> Entries() const;

    // Changes whenever the set of stored values is replaced wholesale (Open, DeleteAll), so a
    // layer that caches values knows to drop its cache.
    uint64_t Generation() const { return generation_; }

private:
    friend class SecurePrefs;

    struct Slot {
        std::optional<PrefValue> value; // nullopt: deleted, pending
        bool dirty = false;
    };

    static bool IsSecureKey(std::string_view key) { return key.starts_with(SECURE_KEY_PREFIX); }
    bool RefuseSecureKey(std::string_view key, const char* what) const;
    void Write(std::string_view key, std::optional<PrefValue> value);
    bool WriteChanges();
    void MarkSaved();

    std::unique_ptr<StoreFile> file_;
    std::string path_;
    std::map<std::string, Slot, std::less<>> slots_;
    bool clearAll_ = false;
    size_t dirtyCount_ = 0;
    uint64_t generation_ = 0;
};

} // namespace engine
