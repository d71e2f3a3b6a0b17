#pragma once
// The save store's three pieces, owned together by Data: the preference store at
// <data dir>/prefs.sqlite, the encrypting layer over it (levels, carrots, items, skins, first-run
// flags) and the value cipher of the gold balance (kept in the plain store under COIN_KEY).
// Opening it reads assets/settings.json and derives the encrypted store's keys once.
#include "engine/prefs/AesValueCipher.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "game/save/SaveSettings.h"

#include <string>
#include <vector>

namespace game {

// Every stored key and value, decrypted, for --dump-prefs and tests: the gold balance under
// COIN_KEY is listed as its integer (or as its stored text when that cannot be decrypted).
struct SaveEntries {
    std::vector<engine::PrefEntry> plain;
    std::vector<engine::PrefEntry> secure;
};

class SaveStore {
public:
    // Opens the store file at path and initialises the encrypting layer with the settings.
    SaveStore(const std::string& path, SaveSettings settings);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Initialises the encrypting layer when it is not yet (a fresh layer, or one whose Init failed).
    void CheckEncrypted();

    SaveEntries Entries() const;
    const std::string& CoinKey() const { return settings_.coinKey; }

    engine::Prefs prefs;
    engine::SecurePrefs secure;
    engine::AesValueCipher cipher;

private:
    SaveSettings settings_;
};

} // namespace game
