#pragma once
// The save store's secrets and cost, from the "save" block of assets/settings.json: the encrypted
// store's password and salt, the gold balance's key (COIN_KEY: its storage key and the key of its
// value cipher) and the PBKDF2 iteration count. They are content, the same for every run, so
// that a player's store opens with the next build too.
#include <string>

namespace game {

struct SaveSettings {
    // 10,000 rather than the engine's 100,000: the store opens on the main menu's first frame and
    // 100,000 rounds cost about 30 ms there, two frames; 10,000 cost about 4 ms.
    static constexpr int DEFAULT_ITERATIONS = 10000;

    std::string password;
    std::string salt;
    std::string coinKey;
    int pbkdf2Iterations = DEFAULT_ITERATIONS;
    bool valid = false; // false when the file or a field is missing or wrong (each logged)

    // Reads assets/settings.json; every fault names the file and the field.
    static SaveSettings Load();
    // The same from a file's text; `file` names it in the messages.
    static SaveSettings Parse(const std::string& text, const std::string& file);
};

} // namespace game
