/*
 * Keeps one process-wide table of layer names and collision masks, filled from JSON text. Queries
 * and edits go through Loaded(), which triggers the first read, while Load and Reload use
 * TableData() directly, so that read cannot call itself. Loading resets the table first and then
 * applies entries one by one, names before ignore pairs, because the pairs are looked up by name.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace engine {
namespace {

constexpr const char* kFile = "layers.json";

// Bit b of masks[a] says whether a and b collide; it equals bit a of masks[b], since Reset sets
// every bit and later writes go through SetIgnored.
struct Table {
    std::array<std::string, Layers::kCount> names;
    std::array<uint32_t, Layers::kCount> masks;
    bool loaded = false;

    void Reset() {
        names = {};
        names[0] = "Default";
        masks.fill(Layers::kAll);
    }
};

// The initializer runs once, so the defaults are in place before the first caller sees the table.
Table& TableData() {
    static Table t = [] {
        Table x;
        x.Reset();
        return x;
    }();
    return t;
}

Table& Loaded() {
    Table& t = TableData();
    if (!t.loaded) Layers::Reload(); // sets loaded, whatever the outcome
    return t;
}

// Guards array indices and shift counts: shifting a 32-bit value by 32 or more is undefined.
bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

int FindName(const Table& t, std::string_view name) {
    // Unnamed layers hold an empty string and are skipped, so looking up "" gives -1 rather than
    // the first free layer.
    for (int i = 0; i < Layers::kCount; ++i)
        if (!t.names[size_t(i)].empty() && t.names[size_t(i)] == name) return i;
    return -1;
}

// Writes both rows to keep the matrix symmetric: ignoring 8 and 9 clears bit 9 of masks[8] and bit
// 8 of masks[9]. With a equal to b the second write changes nothing.
void SetIgnored(Table& t, int a, int b, bool ignore) {
    auto apply = [&](int x, int y) {
        uint32_t bit = 1u << unsigned(y);
        t.masks[size_t(x)] = ignore ? (t.masks[size_t(x)] & ~bit) : (t.masks[size_t(x)] | bit);
    };
    apply(a, b);
    apply(b, a);
}

// Each reader logs its own faults with the source and entry and returns false on any of them.
bool ReadNames(Table& t, const nlohmann::json& layers, std::string_view source) {
    if (!layers.is_object()) {
        Log::Error(std::string(source) + ": \"layers\" must be an object of number → name");
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : layers.items()) {
        int layer = -1;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
        std::string where = std::string(source) + ": \"layers\" entry \"" + key + "\"";
        // The end check refuses keys with trailing text: "8x" parses as 8 but stops before the x.
        // "-1" parses whole and fails the range check.
        if (ec != std::errc() || end != key.data() + key.size() || !InRange(layer)) {
            Log::Error(where + ": layer numbers are 0 to 31");
            ok = false;
        } else if (!value.is_string() || value.get<std::string>().empty()) {
            Log::Error(where + ": expected a non-empty name, got " + value.dump());
            ok = false;
        } else if (int other = FindName(t, value.get<std::string>()); other >= 0 && other != layer) {
            Log::Error(where + ": the name \"" + value.get<std::string>() + "\" is already layer " +
                       std::to_string(other));
            ok = false;
        } else {
            t.names[size_t(layer)] = value.get<std::string>();
        }
    }
    return ok;
}

bool ReadIgnored(Table& t, const nlohmann::json& ignore, std::string_view source) {
    if (!ignore.is_array()) {
        Log::Error(std::string(source) + ": \"ignore\" must be an array of [layer, layer] pairs");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < ignore.size(); ++i) {
        const auto& pair = ignore[i];
        std::string where = std::string(source) + ": \"ignore\"[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Error(where + ": expected two layer names, got " + pair.dump());
            ok = false;
            continue;
        }
        int a = FindName(t, pair[0].get<std::string>()), b = FindName(t, pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            // Reports only the first unknown name of the pair, even when both are unknown.
            Log::Error(where + ": unknown layer \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
            ok = false;
            continue;
        }
        SetIgnored(t, a, b, true);
    }
    return ok;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    return FindName(Loaded(), name);
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return InRange(layer) ? Loaded().names[size_t(layer)] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0)
            Log::Error("Layers::GetMask: unknown layer \"" + std::string(n) + "\"");
        else
            mask |= 1u << unsigned(layer);
    }
    return mask;
}

bool Layers::Collides(int a, int b) {
    // The range checks come first, so a bad layer neither indexes the table nor reaches the shift.
    return InRange(a) && InRange(b) && (Loaded().masks[size_t(a)] >> unsigned(b) & 1u) != 0;
}

uint32_t Layers::CollisionMask(int layer) {
    return InRange(layer) ? Loaded().masks[size_t(layer)] : 0;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Layers::IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Going through Loaded() reads the file before the edit; otherwise the first read would reset
    // it. A later Load or Reload still discards it.
    SetIgnored(Loaded(), a, b, ignore);
}

bool Layers::Load(std::string_view text, std::string_view source) {
    Table& t = TableData();
    t.Reset();
    // Set before parsing, so a failed load is not retried by each later query.
    t.loaded = true;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) { // parse errors, and numbers out of range
        Log::Error(std::string(source) + ": not valid JSON: " + e.what());
        return false;
    }
    if (!doc.is_object()) {
        Log::Error(std::string(source) + ": expected an object with \"layers\" and \"ignore\"");
        return false;
    }
    bool ok = true;
    // The reader stands left of && so that it runs even when ok is already false.
    if (auto it = doc.find("layers"); it != doc.end()) ok = ReadNames(t, *it, source) && ok;
    if (auto it = doc.find("ignore"); it != doc.end()) ok = ReadIgnored(t, *it, source) && ok;
    return ok;
}

bool Layers::Reload() {
    std::string text;
    if (!Assets::Read(kFile, text)) {
        Table& t = TableData();
        // An unreadable file also drops the names and ignored pairs of an earlier load.
        t.Reset();
        t.loaded = true;
        Log::Error(std::string("assets/") + kFile + ": missing or unreadable; using the default layer only");
        return false;
    }
    return Load(text, std::string("assets/") + kFile);
}

} // namespace engine
