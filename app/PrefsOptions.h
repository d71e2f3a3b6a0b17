#pragma once
// The runner's --set-pref and --dump-prefs, over the game's save store.
#include <string>
#include <vector>

namespace app {

// Writes each "[secure:]KEY=JSON" and saves; false with the message in error for a bad one.
// A JSON whole number goes in as an int, another number as a float, a string as a string; the
// gold balance's key takes a whole number and stores it sealed, as the game does.
bool ApplySetPrefs(const std::vector<std::string>& assignments, std::string& error);
// Writes every stored key and value, decrypted, as one JSON object.
bool DumpPrefs(const std::string& path, std::string& error);

} // namespace app
