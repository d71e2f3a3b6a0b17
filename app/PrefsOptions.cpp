/*
 * Carries values between the command line and the save store. ApplySetPrefs works in passes:
 * ReadWrite parses every argument, with ToPrefValue picking the stored type, then Store checks
 * every write, and only after that does Store make them. One bad argument therefore leaves the
 * store as it was. DumpPrefs goes the other way, from the stored entries to a JSON file, and
 * OpenSaveStore passes on the reason when progress cannot be saved.
 */
#include "PrefsOptions.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/prefs/Prefs.h"
#include "game/save/Data.h"
#include "game/ui/PlayerNotice.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

constexpr std::string_view SECURE_PREFIX = "secure:";

// What is neither an int nor a float is taken as a string, and std::get throws if it is not one,
// so a type added to PrefValue needs its own line here.
engine::Value ToValue(const engine::PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return engine::Value(*i);
    if (auto* f = std::get_if<float>(&v)) return engine::Value(*f);
    return engine::Value(std::get<std::string>(v));
}

// One --set-pref, read and checked before anything is written.
struct PrefWrite {
    // Picks the encrypted store. The "secure:" prefix is cut off before key is set.
    bool secure = false;
    std::string key;
    engine::PrefValue value;
};

// A JSON value as the store keeps it: a string, an int for a whole number in the int range, else
// a float. Anything the store would change (a wrapped int, an infinite float) is refused. A whole
// number is judged by its text, since the JSON reader turns one past 64 bits into a double and
// one past the signed 64-bit range into a wrapped value.
bool ToPrefValue(std::string_view json, const engine::Value& v, engine::PrefValue& out, std::string& why) {
    if (v.IsString()) {
        out = v.AsString();
        return true;
    }
    if (!v.IsNumber()) {
        why = "the value must be a JSON number or string";
        return false;
    }
    // The text has already parsed as a number, so both searches find something. Only the blanks
    // JSON allows around a value are cut: " 5 " becomes "5".
    size_t first = json.find_first_not_of(" \t\n\r"), last = json.find_last_not_of(" \t\n\r");
    std::string_view digits = json.substr(first, last - first + 1);
    // Without a point or an exponent the number counts as whole and must fit an int: 2147483647 is
    // stored, 2147483648 is refused and not turned into a float.
    if (digits.find_first_of(".eE") == std::string_view::npos) {
        long long whole = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        if (ec != std::errc() || end != digits.data() + digits.size() || whole < INT_MIN || whole > INT_MAX) {
            why = "the whole number is outside " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
            return false;
        }
        out = int(whole);
        return true;
    }
    double d = v.AsDouble();
    // Tested while still a double, because 1e39 is finite here but has no finite float to be cast
    // to.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        why = "the number is too large for a float (about 3.4e38 at most) or not finite";
        return false;
    }
    // A whole value written with a point or an exponent becomes an int too: 5.0 gives 5 and 1e3
    // gives 1000, while 2.5 stays a float. The bound keeps the cast to int in range, so 3e9 is
    // stored as a float.
    if (std::floor(d) == d && std::fabs(d) < 2147483648.0)
        out = int(d);
    else
        out = float(d);
    return true;
}

// args: "[secure:]KEY=JSON", or "[secure:]KEY" and "JSON" for a key that holds "=" itself.
bool ReadWrite(const std::vector<std::string>& args, PrefWrite& out, std::string& error) {
    std::string shown;
    // The arguments as typed, joined by a space, for the error messages.
    for (const std::string& a : args) shown += (shown.empty() ? "" : " ") + a;
    std::string_view key, json;
    // With two arguments nothing is split, so a=b and 1 give the key a=b and the value 1.
    if (args.size() == 2) {
        key = args[0];
        json = args[1];
    } else {
        std::string_view arg = args.empty() ? std::string_view() : std::string_view(args[0]);
        size_t start = arg.starts_with(SECURE_PREFIX) ? SECURE_PREFIX.size() : 0;
        // The first = ends the key and later ones belong to the JSON: title="a=b" gives the key
        // title and the value "a=b". An empty argument has no = and is refused below.
        size_t eq = arg.find('=', start);
        if (eq == std::string_view::npos) {
            error = "--set-pref: expected [secure:]KEY=JSON or [secure:]KEY JSON, got \"" + shown + "\"";
            return false;
        }
        key = arg.substr(0, eq);
        json = arg.substr(eq + 1);
    }
    // Both forms meet here, so the prefix works the same way in each: secure:level=3 and
    // secure:level 3 both give the key level in the encrypted store.
    out.secure = key.starts_with(SECURE_PREFIX);
    if (out.secure) key.remove_prefix(SECURE_PREFIX.size());
    out.key = std::string(key);
    // Tested after the prefix is cut, so secure:=1 is refused just as =1 is.
    if (out.key.empty()) {
        error = "--set-pref: the key is empty in \"" + shown + "\"";
        return false;
    }
    if (!out.secure && key.starts_with(engine::Prefs::SECURE_KEY_PREFIX)) {
        error = "--set-pref " + out.key + ": keys starting with \"" +
                std::string(engine::Prefs::SECURE_KEY_PREFIX) +
                "\" are the encrypted store's own; write secure:NAME with the key's name instead";
        return false;
    }
    engine::Value v;
    std::string why;
    // The second call runs only when the first succeeds, so why is about the step that failed.
    if (!engine::ParseJson(json, v, why) || !ToPrefValue(json, v, out.value, why)) {
        error = "--set-pref " + out.key + ": " + why + ", got \"" + std::string(json) + "\"";
        return false;
    }
    return true;
}

// Stores one checked write; false with the reason when this store cannot take it. With check
// only, nothing is written: every write is checked before the first one is made.
bool Store(game::SaveStore& store, const PrefWrite& w, bool check, std::string& error) {
    if (w.secure) {
        store.CheckEncrypted();
        if (!store.secure.IsInitialised()) {
            error = "--set-pref secure:" + w.key +
                    ": the encrypted store cannot be opened (the \"save\" settings of settings.json are "
                    "missing or wrong); nothing was stored";
            return false;
        }
        // The check ends here, once everything that can refuse a secure write has been tested. A
        // new reason to refuse belongs above this line.
        if (check) return true;
        if (auto* i = std::get_if<int>(&w.value))
            store.secure.SetInt(w.key, *i);
        else if (auto* f = std::get_if<float>(&w.value))
            store.secure.SetFloat(w.key, *f);
        else
            store.secure.SetString(w.key, std::get<std::string>(w.value));
        return true;
    }
    // The gold balance is stored as an encrypted string, so it cannot take the plain path below.
    // It needs an int, which 5.0 has already become by now, and a valid cipher. A value of the
    // wrong type is reported ahead of a bad cipher key.
    if (w.key == store.CoinKey()) {
        const int* coins = std::get_if<int>(&w.value);
        if (!coins || !store.cipher.IsValid()) {
            error = "--set-pref " + w.key +
                    (coins ? ": the gold balance's cipher key is not valid; nothing was stored"
                           : ": the gold balance is a whole number");
            return false;
        }
        if (!check) store.prefs.SetString(w.key, store.cipher.Encrypt(*coins));
        return true;
    }
    // A plain key takes an int, a float or a string alike, so there is nothing to refuse.
    if (check) return true;
    if (auto* i = std::get_if<int>(&w.value))
        store.prefs.SetInt(w.key, *i);
    else if (auto* f = std::get_if<float>(&w.value))
        store.prefs.SetFloat(w.key, *f);
    else
        store.prefs.SetString(w.key, std::get<std::string>(w.value));
    return true;
}

} // namespace

void OpenSaveStore(engine::World& world) {
    const std::string& problem = game::Data::StoreProblem();
    game::Data::CommitAtSceneLoads(world);
    // An empty text means there is no problem to report. Commits at scene loads are set up either
    // way.
    if (problem.empty()) return;
    engine::Log::Error("save store: progress of this run cannot be saved: " + problem);
    game::PlayerNotice::Show(world, "Your progress cannot be saved: " + problem + ".");
}

bool ApplySetPrefs(const std::vector<std::vector<std::string>>& options, std::string& error) {
    // Without a --set-pref the store is neither opened nor saved here.
    if (options.empty()) return true;
    std::vector<PrefWrite> writes(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        if (!ReadWrite(options[i], writes[i], error)) return false;
    }
    game::SaveStore& store = game::Data::Store();
    // Comes after the parsing, so a malformed argument is reported first even when the store is
    // memory-only.
    if (store.prefs.IsMemoryOnly()) {
        error = "--set-pref: nothing was stored: " + store.prefs.MemoryOnlyReason();
        return false;
    }
    // A separate pass, so that when the third of three writes is refused the first two have not
    // been made.
    for (const PrefWrite& w : writes) {
        if (!Store(store, w, true, error)) return false;
    }
    // The result can be dropped because Store refuses for the same reasons in both modes, and
    // these writes have just passed.
    for (const PrefWrite& w : writes) Store(store, w, false, error);
    if (!store.prefs.Save()) {
        error = "--set-pref: the store could not be saved";
        return false;
    }
    // The writes went straight to the store and not through game::Data, so its cache is flushed
    // once they are saved.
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
    // Buffered text may fail to reach the disk only at the close, so that result counts too.
    // fclose stands first in the expression so that it runs even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "--dump-prefs: writing \"" + path + "\" failed";
    return ok;
}

} // namespace app
