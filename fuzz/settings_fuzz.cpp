// Feeds bytes as assets/settings.json: the save settings are read from it and, when they are
// valid, open a save store with them (the encrypted layer, a sealed value written and read back,
// the gold balance's cipher), and the share settings are read from it too. Every input is read or
// refused with an error line, never a crash.
#include "ScratchAssets.h"
#include "game/save/SaveSettings.h"
#include "game/save/SaveStore.h"
#include "game/save/ShareSettings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ScratchAssets folder("brimble-settings-fuzz");
    folder.Write("settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    (void)game::ShareSettings::Load();
    game::SaveSettings settings = game::SaveSettings::Load();
    if (!settings.valid) return 0;
    settings.pbkdf2Iterations = 1; // the readers are under test, not the key derivation's cost
    std::filesystem::create_directories(folder.data());
    std::filesystem::path file = folder.data() / "prefs.sqlite";
    std::filesystem::remove(file);
    game::SaveStore store(file.string(), settings);
    store.secure.SetInt("Level.1", 7);
    (void)store.secure.GetInt("Level.1", 0);
    (void)store.cipher.Decrypt(store.cipher.Encrypt(42));
    store.prefs.SetString(store.CoinKey(), store.cipher.Encrypt(5));
    (void)store.Entries();
    return 0;
}
