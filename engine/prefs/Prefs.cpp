/*
 * Keeps the whole store in a map of slots and writes the changed ones to the StoreFile on Save.
 * Setters and DeleteKey pass through Write, which marks a slot dirty; the getters look slots up
 * through Find and don't touch the file. Save runs WriteChanges inside a transaction and calls
 * MarkSaved after the commit, so a failed save keeps its changes pending.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/StoreFile.h"

#include <cmath>

namespace engine {

Prefs::Prefs() : file_(std::make_unique<StoreFile>()) {}

Prefs::Prefs(const std::string& path) : Prefs() {
    Open(path);
}

Prefs::~Prefs() = default;

bool Prefs::Open(const std::string& path) {
    slots_.clear();
    clearAll_ = false;
    dirtyCount_ = 0;
    ++generation_;
    path_ = path;
    bool onDisk = file_->Open(path);
    // Runs whatever Open returned. Loaded slots keep dirty false, so a Save straight afterwards
    // has nothing to write.
    file_->Load(
        [this](std::string key, PrefValue value) { slots_[std::move(key)].value = std::move(value); });
    return onDisk;
}

const std::string& Prefs::MemoryOnlyReason() const {
    return file_->MemoryOnlyReason();
}

const PrefValue* Prefs::Find(std::string_view key) const {
    auto it = slots_.find(key);
    // A slot without a value is a deletion waiting for Save; readers must see it as absent.
    if (it == slots_.end() || !it->second.value) return nullptr;
    return &*it->second.value;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const PrefValue* v = Find(key);
    // Types are not converted: a key holding the int 3 gives GetFloat its default, not 3.0.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return std::string(GetStringView(key, defaultValue));
}

std::string_view Prefs::GetStringView(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    // When the default is returned, the view refers to the caller's own text and lives only as
    // long as that does.
    return s ? std::string_view(*s) : defaultValue;
}

bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// Returns true when the key was refused. The check sits in the public setters and not in Write, so
// the friend class SecurePrefs can still use Write for such keys.
bool Prefs::RefuseSecureKey(std::string_view key, const char* what) const {
    if (!IsSecureKey(key)) return false;
    Log::Error("prefs: " + std::string(what) + " \"" + std::string(key) +
               "\" refused: keys starting with \"" + std::string(SECURE_KEY_PREFIX) +
               "\" belong to SecurePrefs");
    return true;
}

void Prefs::SetInt(std::string_view key, int value) {
    if (!RefuseSecureKey(key, "SetInt")) Write(key, PrefValue(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (RefuseSecureKey(key, "SetFloat")) return;
    if (std::isnan(value)) {
        Log::Error("prefs: SetFloat \"" + std::string(key) + "\" refused: the value is NaN");
        return;
    }
    Write(key, PrefValue(value));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (!RefuseSecureKey(key, "SetString")) Write(key, PrefValue(std::string(value)));
}

void Prefs::DeleteKey(std::string_view key) {
    if (!RefuseSecureKey(key, "DeleteKey")) Write(key, std::nullopt);
}

void Prefs::Write(std::string_view key, std::optional<PrefValue> value) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        // Deleting a key that is neither stored nor pending changes nothing.
        if (!value) return;
        it = slots_.emplace(std::string(key), Slot{}).first;
    }
    Slot& slot = it->second;
    slot.value = std::move(value);
    // Counts slots, not writes: setting one key three times before a Save adds one.
    if (!slot.dirty) ++dirtyCount_;
    slot.dirty = true;
}

void Prefs::DeleteAll() {
    slots_.clear();
    dirtyCount_ = 0;
    // The file is untouched until Save. Values set after this call go into new slots and survive,
    // since Save clears the file before putting them.
    clearAll_ = true;
    ++generation_;
}

bool Prefs::Save() {
    // With nothing pending this succeeds even when no store is open.
    if (!HasPendingChanges()) return true;
    if (!file_->IsOpen()) {
        Log::Error("prefs: nothing saved: no store is open");
        return false;
    }
    if (!file_->Begin()) return false;
    if (!WriteChanges() || !file_->Commit()) {
        file_->Rollback();
        return false;
    }
    MarkSaved();
    return true;
}

bool Prefs::WriteChanges() {
    // Clearing must come first, or it would remove the values put by the loop.
    if (clearAll_ && !file_->ClearAll()) return false;
    for (const auto& [key, slot] : slots_) {
        if (!slot.dirty) continue;
        bool ok = slot.value ? file_->Put(key, *slot.value) : file_->Remove(key);
        if (!ok) return false;
    }
    return true;
}

void Prefs::MarkSaved() {
    for (auto it = slots_.begin(); it != slots_.end();) {
        it->second.dirty = false;
        // Deleted slots were kept so that Save could remove their keys from the file; now they can
        // go.
        it = it->second.value ? std::next(it) : slots_.erase(it);
    }
    clearAll_ = false;
    dirtyCount_ = 0;
}

std::vector<PrefEntry> Prefs::Entries() const {
    std::vector<PrefEntry> out;
    for (const auto& [key, slot] : slots_) {
        if (slot.value && !IsSecureKey(key)) out.push_back({key, *slot.value});
    }
    return out;
}

} // namespace engine
