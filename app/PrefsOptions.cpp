#include "PrefsOptions.h"

#include "engine/core/Value.h"
#include "game/save/Data.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

engine::Value ToValue(const engine::PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return engine::Value(*i);
    if (auto* f = std::get_if<float>(&v)) return engine::Value(*f);
    return engine::Value(std::get<std::string>(v));
}

} // namespace

bool ApplySetPrefs(const std::vector<std::string>& assignments, std::string& error) {
    if (assignments.empty()) return true;
    game::SaveStore& store = game::Data::Store();
    for (const std::string& assignment : assignments) {
        std::string_view rest = assignment;
        bool secure = rest.starts_with("secure:");
        if (secure) rest.remove_prefix(7);
        size_t eq = rest.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            error = "--set-pref: expected [secure:]KEY=JSON, got \"" + assignment + "\"";
            return false;
        }
        std::string key(rest.substr(0, eq));
        engine::Value v;
        std::string parseError;
        if (!engine::ParseJson(rest.substr(eq + 1), v, parseError) || !(v.IsNumber() || v.IsString())) {
            error = "--set-pref " + key + ": the value must be a JSON number or string, got \"" +
                    std::string(rest.substr(eq + 1)) + "\"";
            return false;
        }
        bool whole = v.IsInt() || (v.IsNumber() && std::floor(v.AsDouble()) == v.AsDouble() &&
                                   std::fabs(v.AsDouble()) < 2147483648.0);
        if (!secure && key == game::Data::COIN_KEY()) {
            if (!whole) {
                error = "--set-pref " + key + ": the gold balance is a whole number";
                return false;
            }
            store.prefs.SetString(key, store.cipher.Encrypt(int(v.AsInt())));
            continue;
        }
        if (secure) {
            if (v.IsString())
                store.secure.SetString(key, v.AsString());
            else if (whole)
                store.secure.SetInt(key, int(v.AsInt()));
            else
                store.secure.SetFloat(key, float(v.AsDouble()));
        } else {
            if (v.IsString())
                store.prefs.SetString(key, v.AsString());
            else if (whole)
                store.prefs.SetInt(key, int(v.AsInt()));
            else
                store.prefs.SetFloat(key, float(v.AsDouble()));
        }
    }
    if (!store.prefs.Save()) {
        error = "--set-pref: the store could not be saved";
        return false;
    }
    game::Data::FlushCache();
    return true;
}

bool DumpPrefs(const std::string& path, std::string& error) {
    game::SaveEntries entries = game::Data::StoredEntries();
    engine::Value out = engine::Value::Members{};
    for (auto& e : entries.plain) out.Set(e.key, ToValue(e.value));
    for (auto& e : entries.secure) out.Set(e.key, ToValue(e.value));
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "--dump-prefs: cannot write \"" + path + "\"";
        return false;
    }
    std::string text = engine::ToJson(out, true) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "--dump-prefs: writing \"" + path + "\" failed";
    return ok;
}

} // namespace app
