#pragma once
// Layers: the 32 named object layers and the layer collision matrix, read from assets/layers.json on
// first use. An object's `layer` picks its row; two colliders touch only when their layers collide.
//
//   {"layers": {"0": "Default", "8": "Player", …}, "ignore": [["Player", "PassableDetector"], …]}
//
// A broken file or entry is reported with a log line naming the file and the entry; the good
// entries are kept and the rest falls back to the defaults (layer 0 "Default", everything collides).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xffffffffu;

    // The layer number of a name, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Bits of the named layers; an unknown name is logged and adds nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    // The collision matrix. Out-of-range layers collide with nothing.
    static bool Collides(int a, int b);
    static uint32_t CollisionMask(int layer);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    // Replaces the table with one read from JSON text; `source` names it in messages. False when
    // anything was wrong (each fault logged); the good entries are still applied.
    static bool Load(std::string_view text, std::string_view source);
    // Reads assets/layers.json again (also done lazily on first use).
    static bool Reload();
};

} // namespace engine
