#pragma once
// Private to engine/prefs: how SecurePrefs seals one value. The sealed text is Base64 of
//   version (1) | type (0 int, 1 float, 2 string) | nonce | AES-256-GCM(name length, name, value) | tag
// with the version, the type and the hashed key name as associated data, so a value altered in
// the file, or moved to another key, fails to open. The original key name travels inside the
// sealed part so that a listing can recover it.
#include "engine/prefs/Crypto.h"
#include "engine/prefs/PrefValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::sealed {

struct Opened {
    std::string name;
    PrefValue value;
};

// Empty when the value can't be sealed (a name longer than 65535 bytes, no random source).
std::string Seal(const crypto::Key& key, std::string_view hashedKey, std::string_view name,
                 const PrefValue& value);
// nullopt for any text that was not sealed under this key for this hashed key.
std::optional<Opened> Open(const crypto::Key& key, std::string_view hashedKey, std::string_view text);

} // namespace engine::sealed
