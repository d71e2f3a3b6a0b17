#pragma once
// Opening the game's save store, and the runner's --set-pref and --dump-prefs over it.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// How long a headless run waits for another run on the same data directory to end.
constexpr double HEADLESS_LOCK_WAIT_SECONDS = 120;

// Opens the save store before the first scene, commits its pending writes at every scene load,
// and when nothing can be saved this run tells the player so on screen (and in the log).
void OpenSaveStore(engine::World& world);

// Writes each --set-pref ("[secure:]KEY=JSON", or "[secure:]KEY" and "JSON" for a key that holds
// "=") and saves; false with the message in error when anything is wrong, and then nothing is
// stored: a malformed argument, a number the store would change, a memory-only store, a secure: write
// without the encrypted store. A JSON whole number in the int range goes in as an int, another
// finite number as a float, a string as a string; the gold balance's key takes a whole number
// and stores it sealed, as the game does.
bool ApplySetPrefs(const std::vector<std::vector<std::string>>& options, std::string& error);
// Writes every key and value the run's store holds, decrypted, as one JSON object (from memory
// when the store was memory-only).
bool DumpPrefs(const std::string& path, std::string& error);

} // namespace app
