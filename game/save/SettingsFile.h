#pragma once
// assets/settings.json, the game's settings file, read whole for the readers of its blocks
// (SaveSettings, ShareSettings).
#include <string>

namespace game {

struct SettingsFile {
    bool read = false;
    std::string text;
    std::string path; // where it was found, or where it was looked for when it was not

    static SettingsFile Read();
};

} // namespace game
