#pragma once
// One entry of a Tilemap's palette: the character that stands for a tile in the rows, the sprite
// drawn in its square and whether it is solid ground. Written in scene files as
// {"tile": "g", "sprite": "level/grass", "solid": true}.
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {

struct TilePaletteEntry {
    std::string tile; // exactly one character
    Sprite sprite;    // may be empty: an invisible (e.g. solid-only) tile
    bool solid = false;

    static void Describe(Fields<TilePaletteEntry>& f) {
        f.Public("tile", &TilePaletteEntry::tile)
            .Public("sprite", &TilePaletteEntry::sprite)
            .Public("solid", &TilePaletteEntry::solid);
    }
};

} // namespace engine
