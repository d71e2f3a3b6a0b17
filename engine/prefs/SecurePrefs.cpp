/*
 * Turns typed reads and writes of named values into lookups and writes of sealed text in the
 * underlying store. The getters go through Lookup and the setters through Write; both first drop a
 * stale cache with SyncWithStore, then take the key's Slot, which keeps the hashed name beside the
 * decrypted value. On a cache miss a read goes on to Load, which opens the sealed text. Init has
 * to succeed first, because hashing, sealing and opening all need its keys.
 */
#include "engine/prefs/SecurePrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/Crypto.h"
#include "engine/prefs/SealedValue.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct SecurePrefs::Keys {
    crypto::Key values; // AES-256-GCM
    crypto::Key names;  // HMAC-SHA256 of key names
};

namespace {

// One PBKDF2 run gives a master key; the two working keys are split from it with HMAC so that
// the value key and the name key are independent.
constexpr std::string_view VALUE_KEY_LABEL = "brimble prefs value key";
constexpr std::string_view NAME_KEY_LABEL = "brimble prefs name key";

// The type must match exactly, with no conversion between int and float: after SetInt("a", 3),
// GetFloat("a", 1.5f) gives 1.5. A null pointer gives the fallback too.
template <typename T> T ValueOr(const PrefValue* v, T fallback) {
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    return typed ? *typed : fallback;
}

} // namespace

SecurePrefs::SecurePrefs(Prefs& store) : store_(store), generation_(store.Generation()) {}

// Defined here because unique_ptr needs the complete Keys type to delete it, and the header only
// declares it.
SecurePrefs::~SecurePrefs() = default;

bool SecurePrefs::Init(std::string_view password, std::string_view salt, int iterations) {
    if (password.empty() || iterations < 1) {
        Log::Error(
            "prefs: SecurePrefs.Init refused: the password is empty or the iteration count is not positive");
        return false;
    }
    auto master = crypto::DerivePbkdf2(password, salt, iterations);
    if (!master) {
        Log::Error("prefs: SecurePrefs.Init: key derivation failed");
        return false;
    }
    auto keys = std::make_unique<Keys>();
    keys->values = crypto::HmacSha256(*master, VALUE_KEY_LABEL);
    keys->names = crypto::HmacSha256(*master, NAME_KEY_LABEL);
    // Keys are replaced only once both are ready, so a failed Init leaves earlier keys and their
    // cache in use. After a success the cache must go, since its hashed names and values belong to
    // the old keys.
    keys_ = std::move(keys);
    cache_.clear();
    reported_.clear();
    return true;
}

// The same name gives the same hash under the same keys, which is how a read finds what a write
// stored. Empty before Init.
std::string SecurePrefs::HashedKey(std::string_view key) const {
    if (!keys_) return {};
    crypto::Key mac = crypto::HmacSha256(keys_->names, key);
    return std::string(Prefs::SECURE_KEY_PREFIX) + crypto::HexEncode(mac.bytes);
}

// A changed generation means the store's content was replaced behind this layer, so cached values
// and failure reports no longer apply. Call it before Slot: clearing the cache destroys the slots
// that references point to.
void SecurePrefs::SyncWithStore() const {
    if (generation_ == store_.Generation()) return;
    cache_.clear();
    reported_.clear();
    generation_ = store_.Generation();
}

// Finds or creates the cache entry for a key; callers check keys_ first. An absent value is cached
// as well, so repeated reads of a missing key don't return to the store. The reference survives
// later insertions, as map nodes don't move.
SecurePrefs::Cached& SecurePrefs::Slot(std::string_view key, bool load) const {
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    std::string hashed = HashedKey(key);
    // A write replaces the stored value unread, so a damaged one being overwritten isn't reported.
    std::optional<PrefValue> value = load ? Load(hashed, key) : std::nullopt;
    return cache_.emplace(std::string(key), Cached{std::move(hashed), std::move(value)}).first->second;
}

std::optional<PrefValue> SecurePrefs::Load(const std::string& hashed, std::string_view key) const {
    const PrefValue* raw = store_.Find(hashed);
    if (!raw) return std::nullopt;
    // Sealed values are stored as strings, so an int or float under a hashed key counts as a
    // failure.
    const auto* text = std::get_if<std::string>(raw);
    auto opened = text ? sealed::Open(keys_->values, hashed, *text) : std::nullopt;
    // The name inside must be the one asked for: the hashed name is bound, so this only fails
    // for a value sealed by a different name hash, which is damage all the same.
    if (!opened || opened->name != key) {
        ReportFailure(hashed);
        return std::nullopt;
    }
    return std::move(opened->value);
}

void SecurePrefs::ReportFailure(const std::string& hashed) const {
    // insert reports false for a hash already in the set, which limits the log to one line per key
    // until reported_ is cleared.
    if (!reported_.insert(hashed).second) return;
    Log::Info("prefs: secure value \"" + hashed + "\" failed authentication; reading it as absent");
}

// The pointer leads into the cache and holds only until that slot changes or the cache is cleared,
// so the getters copy the value out at once.
const PrefValue* SecurePrefs::Lookup(std::string_view key) const {
    if (!keys_) return nullptr;
    SyncWithStore();
    const Cached& slot = Slot(key, true);
    return slot.value ? &*slot.value : nullptr;
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue) const {
    return ValueOr(Lookup(key), defaultValue);
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOr(Lookup(key), defaultValue);
}

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = Lookup(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool SecurePrefs::HasKey(std::string_view key) const {
    return Lookup(key) != nullptr;
}

void SecurePrefs::Write(std::string_view key, PrefValue value) {
    if (!keys_) {
        Log::Error("prefs: secure write of \"" + std::string(key) +
                   "\" refused: SecurePrefs is not initialised");
        return;
    }
    SyncWithStore();
    Cached& slot = Slot(key, false);
    std::string text = sealed::Seal(keys_->values, slot.hashed, key, value);
    if (text.empty()) {
        Log::Error("prefs: secure write of \"" + std::string(key) +
                   "\" failed: the value could not be sealed");
        return;
    }
    store_.Write(slot.hashed, PrefValue(std::move(text)));
    // The cache takes the value last: Seal still needs it above.
    slot.value = std::move(value);
}

void SecurePrefs::SetInt(std::string_view key, int value) {
    Write(key, PrefValue(value));
}

void SecurePrefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("prefs: secure SetFloat \"" + std::string(key) + "\" refused: the value is NaN");
        return;
    }
    Write(key, PrefValue(value));
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefValue(std::string(value)));
}

void SecurePrefs::DeleteKey(std::string_view key) {
    if (!keys_) return;
    SyncWithStore();
    Cached& slot = Slot(key, false);
    // Writing nullopt marks the key as deleted in the store; the emptied slot stays cached, so the
    // next read finds it absent without a load.
    store_.Write(slot.hashed, std::nullopt);
    slot.value.reset();
}

// Needs no keys, since the prefix alone tells sealed entries from plain ones.
void SecurePrefs::DeleteAll() {
    for (auto& [key, slot] : store_.slots_) {
        if (!Prefs::IsSecureKey(key) || !slot.value) continue;
        store_.Write(key, std::nullopt);
    }
    cache_.clear();
    reported_.clear();
}

std::vector<PrefEntry> SecurePrefs::Entries() const {
    std::vector<PrefEntry> out;
    if (!keys_) return out;
    SyncWithStore();
    for (const auto& [hashed, slot] : store_.slots_) {
        if (!Prefs::IsSecureKey(hashed) || !slot.value) continue;
        const auto* text = std::get_if<std::string>(&*slot.value);
        // Opens the stored text directly, because the cache is indexed by original names and these
        // are known only after opening.
        auto opened = text ? sealed::Open(keys_->values, hashed, *text) : std::nullopt;
        if (!opened) {
            ReportFailure(hashed);
            continue;
        }
        out.push_back({std::move(opened->name), std::move(opened->value)});
    }
    // The store knows only hashes, whose order says nothing about the names.
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

} // namespace engine
