/*
 * Builds a tile map's objects from its rows and palette when the component wakes. TileGrid first
 * checks and parses the text; if it finds faults they go to the log and nothing is built.
 * Otherwise one container child is made, with a sprite object under it for each drawn square and
 * box colliders on the container for the merged solid rectangles. The container is held in built_,
 * which lets a later build find and remove it.
 */
#include "engine/tilemap/Tilemap.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/TileGrid.h"

namespace engine {

BRIMBLE_COMPONENT(Tilemap);

void Tilemap::Describe(Fields<Tilemap>& f) {
    f.Public("rows", &Tilemap::rows)
        .Public("palette", &Tilemap::palette)
        .Public("origin", &Tilemap::origin)
        .Public("sortingLayerName", &Tilemap::sortingLayerName)
        .Public("sortingOrder", &Tilemap::sortingOrder)
        .Public("friction", &Tilemap::friction)
        .Private("built", &Tilemap::built_);
}

void Tilemap::Awake() {
    Build();
}

void Tilemap::Build() {
    // a copy of a built map carries the original's tiles: they are rebuilt from the rows
    if (Object* old = built_.get()) world().DestroyImmediate(*old);
    // Cleared before the rows are read, so a build that stops on a fault leaves built() null.
    built_.Reset();

    TileGrid grid;
    std::vector<std::string> faults;
    if (!grid.Read(rows, palette, faults)) {
        Report(faults);
        return;
    }
    Object& tiles = world().CreateObject("Tiles", &gameObject());
    int layer = Layers::NameToLayer("Environment");
    // A negative result means there is no such layer; layer 0 is used instead.
    tiles.layer = layer >= 0 ? layer : 0;
    built_.Reset(&tiles);

    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) {
            int e = grid.At(c, r);
            // A solid square without a sprite gets no object here, but the solid rectangles below
            // still cover it.
            if (e == TileGrid::kEmpty || palette[size_t(e)].sprite.empty()) continue;
            Object& tile = world().CreateObject("Tile", &tiles);
            tile.layer = tiles.layer;
            // Positions are tile centres and rows run downwards: with origin (0, 0), column 2 of
            // row 1 lands at (2.5, -1.5).
            tile.transform().SetLocalPosition({origin.x + float(c) + 0.5f, origin.y - float(r) - 0.5f, 0});
            auto& sr = tile.AddComponent<SpriteRenderer>();
            sr.sprite = palette[size_t(e)].sprite;
            sr.sortingLayerName = sortingLayerName;
            sr.sortingOrder = sortingOrder;
        }
    for (const TileRect& rect : grid.SolidRects(palette)) {
        auto& box = tiles.AddComponent<BoxCollider>();
        box.size = {float(rect.columns), float(rect.rows)};
        // The offset is the rectangle's centre: 3 columns by 2 rows starting at column 2, row 1,
        // with origin (0, 0), give size (3, 2) and offset (3.5, -2).
        box.offset = {origin.x + float(rect.column) + rect.columns * 0.5f,
                      origin.y - float(rect.row) - rect.rows * 0.5f};
        box.friction = friction;
    }
}

void Tilemap::Report(const std::vector<std::string>& faults) const {
    std::string where = "object \"" + gameObject().path() + "\" Tilemap";
    if (!world().sceneName.empty()) where = "scene \"" + world().sceneName + "\" " + where;
    // With 13 faults, 10 are written out and the last line says "3 more faults".
    size_t shown = std::min(faults.size(), size_t(kMaxReportedFaults));
    for (size_t i = 0; i < shown; ++i) Log::Error(where + ": " + faults[i], &gameObject());
    if (faults.size() > shown)
        Log::Error(where + ": " + std::to_string(faults.size() - shown) + " more faults", &gameObject());
}

} // namespace engine
