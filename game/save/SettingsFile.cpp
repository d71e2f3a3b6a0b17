/*
 * Reads the settings file through the asset system and keeps a path beside the text, so that a
 * failed read can still be named.
 */
#include "game/save/SettingsFile.h"

#include "engine/core/Assets.h"

namespace game {

namespace {
constexpr const char* SETTINGS_FILE = "settings.json";
}

SettingsFile SettingsFile::Read() {
    SettingsFile f;
    f.read = engine::Assets::Read(SETTINGS_FILE, f.text);
    f.path = f.read ? engine::Assets::Find(SETTINGS_FILE) : engine::Assets::Root() + "/" + SETTINGS_FILE;
    return f;
}

} // namespace game
