#pragma once
// The encrypting layer over a Prefs store: the same typed API, but key names are stored as a keyed
// hash (HMAC-SHA256, hex, after Prefs::SECURE_KEY_PREFIX) and values are sealed with AES-256-GCM,
// so neither appears in the file in the clear. Both keys come from the password and salt through
// PBKDF2-HMAC-SHA256, once, at Init. The caller passes the password and salt (the game keeps them
// in assets/settings.json).
//
// A sealed value that fails authentication (altered in the file, or copied from another key)
// reads as absent, with one log line naming the hashed key. Decrypted values are cached; the
// cache follows this layer's writes and any DeleteAll or reopen of the store. Writes are pending
// in the store like plain ones: Save() (here or on the store) commits both together.
// Use one SecurePrefs per store; the store must outlive it.
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/Prefs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SecurePrefs {
public:
    static constexpr int PBKDF2_ITERATIONS = 100000;

    explicit SecurePrefs(Prefs& store);
    ~SecurePrefs();
    SecurePrefs(const SecurePrefs&) = delete;
    SecurePrefs& operator=(const SecurePrefs&) = delete;

    // Derives the keys (slow by design: PBKDF2). False, logged, for an empty password or a
    // non-positive iteration count. Until it succeeds reads give defaults and writes are refused.
    bool Init(std::string_view password, std::string_view salt, int iterations = PBKDF2_ITERATIONS);
    bool IsInitialised() const { return keys_ != nullptr; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll(); // every sealed key; plain keys stay
    bool Save() { return store_.Save(); }

    // Every sealed key under its original name, decrypted, in name order (for --dump-prefs).
    std::vector<PrefEntry> Entries() const;

    // The name under which the store keeps a key: the prefix and the hex HMAC of the name.
    std::string HashedKey(std::string_view key) const;

private:
    struct Keys;
    struct Cached {
        std::string hashed;
        std::optional<PrefValue> value;
    };

    const PrefValue* Lookup(std::string_view key) const;
    std::optional<PrefValue> Load(const std::string& hashed, std::string_view key) const;
    void Write(std::string_view key, PrefValue value);
    Cached& Slot(std::string_view key, bool load) const;
    void SyncWithStore() const;
    void ReportFailure(const std::string& hashed) const;

    Prefs& store_;
    std::unique_ptr<Keys> keys_;
    // Reads are const for callers but fill the cache of decrypted values.
    mutable std::map<std::string, Cached, std::less<>> cache_;
    mutable std::set<std::string, std::less<>> reported_; // hashed keys already logged as failing
    mutable uint64_t generation_ = 0;
};

} // namespace engine
