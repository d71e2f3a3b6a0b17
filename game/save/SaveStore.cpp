/*
 * Opens the plain store, starts the encrypting layer over it when the settings are valid, and
 * lists both with the gold balance decoded.
 */
#include "game/save/SaveStore.h"

#include <utility>

namespace game {

// Members are built in declaration order: secure needs prefs, and cipher reads coinKey before
// settings is moved into settings_, which is declared last.
SaveStore::SaveStore(const std::string& path, SaveSettings settings)
    : prefs(path), secure(prefs), cipher(settings.coinKey), settings_(std::move(settings)) {
    CheckEncrypted();
}

void SaveStore::CheckEncrypted() {
    if (secure.IsInitialised() || !settings_.valid) return;
    secure.Init(settings_.password, settings_.salt, settings_.pbkdf2Iterations);
}

SaveEntries SaveStore::Entries() const {
    SaveEntries out{prefs.Entries(), secure.Entries()};
    for (engine::PrefEntry& e : out.plain) {
        if (e.key != settings_.coinKey) continue;
        const auto* text = std::get_if<std::string>(&e.value);
        if (auto coins = text ? cipher.Decrypt(*text) : std::nullopt) e.value = *coins;
    }
    return out;
}

} // namespace game
