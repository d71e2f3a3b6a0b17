/*
 * Turns the text of the settings file into a SaveSettings and logs each fault it meets. Load
 * fetches the text and hands it to Parse, which reads the fields one by one and sets valid only
 * when all of them pass. Callers must look at valid, because good fields are filled in even when
 * another one failed.
 */
#include "game/save/SaveSettings.h"

#include "engine/core/Log.h"
#include "game/save/SettingsFile.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Returns false so that a reader can log and fail in one statement.
bool Fail(const std::string& file, const std::string& what) {
    engine::Log::Error("save settings \"" + file + "\": " + what);
    return false;
}

bool ReadText(const nlohmann::json& block, const char* field, const std::string& file, std::string& out) {
    auto it = block.find(field);
    // The type is tested before get, which throws on a value that is not a string.
    if (it == block.end() || !it->is_string() || it->get<std::string>().empty())
        return Fail(file, std::string("field \"save.") + field + "\": expected a non-empty string");
    out = it->get<std::string>();
    return true;
}

bool ReadIterations(const nlohmann::json& block, const std::string& file, int& out) {
    auto it = block.find("pbkdf2Iterations");
    if (it == block.end()) return true; // the default stands
    // The range is tested in 64 bits, before the narrowing to int: 4294967297 would otherwise turn
    // into 1 and pass.
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 10000000)
        return Fail(file, "field \"save.pbkdf2Iterations\": expected a whole number from 1 to 10000000");
    out = it->get<int>();
    return true;
}

} // namespace

SaveSettings SaveSettings::Parse(const std::string& text, const std::string& file) {
    SaveSettings s;
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Fail(file, "not valid JSON");
        return s;
    }
    if (!doc.is_object() || !doc.contains("save") || !doc["save"].is_object()) {
        Fail(file, "field \"save\": expected an object");
        return s;
    }
    const nlohmann::json& block = doc["save"];
    bool ok = ReadText(block, "password", file, s.password);
    // The reader stands to the left of "&& ok", so it runs, and logs its own fault, even after an
    // earlier field failed.
    ok = ReadText(block, "salt", file, s.salt) && ok;
    ok = ReadText(block, "coinKey", file, s.coinKey) && ok;
    ok = ReadIterations(block, file, s.pbkdf2Iterations) && ok;
    s.valid = ok;
    return s;
}

SaveSettings SaveSettings::Load() {
    const SettingsFile f = SettingsFile::Read();
    if (!f.read) {
        Fail(f.path, "missing or unreadable");
        return {};
    }
    return Parse(f.text, f.path);
}

} // namespace game
