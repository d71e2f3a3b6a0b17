/*
 * Reads the share addresses from the settings file and keeps one copy for the run. Get calls Load
 * on first use, and Load passes the file's text to Parse. There is no overall valid flag: each
 * address stands or falls alone, so users of the result must test the one they need for being
 * empty.
 */
#include "game/save/ShareSettings.h"

#include "engine/core/Log.h"
#include "game/save/SettingsFile.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

void Fail(const std::string& file, const std::string& what) {
    engine::Log::Error("share settings \"" + file + "\": " + what);
}

void ReadAddress(const nlohmann::json& block, const char* field, const std::string& file, std::string& out) {
    auto it = block.find(field);
    if (it != block.end() && it->is_string() && it->get<std::string>().starts_with("https://")) {
        out = it->get<std::string>();
        return;
    }
    Fail(file, std::string("field \"share.") + field + "\": expected an https:// address");
}

} // namespace

ShareSettings ShareSettings::Parse(const std::string& text, const std::string& file) {
    ShareSettings s;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(file, "not a JSON object");
        return s;
    }
    auto block = doc.find("share");
    if (block == doc.end() || !block->is_object()) {
        Fail(file, "field \"share\": expected an object");
        return s;
    }
    ReadAddress(*block, "address", file, s.address);
    ReadAddress(*block, "page", file, s.page);
    ReadAddress(*block, "badgeGood", file, s.badgeGood);
    ReadAddress(*block, "badgeAClass", file, s.badgeAClass);
    ReadAddress(*block, "badgePremium", file, s.badgePremium);
    return s;
}

const ShareSettings& ShareSettings::Get() {
    // The first call loads and later calls return the same object. A failed load is kept as well,
    // so it is logged once and not tried again.
    static const ShareSettings settings = Load();
    return settings;
}

ShareSettings ShareSettings::Load() {
    const SettingsFile f = SettingsFile::Read();
    if (!f.read) {
        Fail(f.path, "missing or unreadable");
        return {};
    }
    return Parse(f.text, f.path);
}

} // namespace game
