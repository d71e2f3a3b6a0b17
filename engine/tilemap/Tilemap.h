#pragma once
// Tilemap: terrain written as rows of characters and a palette. When it wakes it builds one child,
// "Tiles", on the "Environment" layer: a SpriteRenderer child per drawn square and, on "Tiles"
// itself, one BoxCollider per merged rectangle of solid squares (see TileGrid).
//
// Squares are one unit. `origin` is the top-left corner of the first row in the object's space:
// row r spans y from origin.y - r - 1 to origin.y - r, column c spans x from origin.x + c to
// origin.x + c + 1. With a whole-numbered position and origin every row's top sits at a whole
// height, so ground tops are exact.
//
// A map with a fault (an unknown character, rows of different lengths, a bad palette entry) builds
// nothing and writes one error line per fault naming the object and the row and column.
// Waking again (a copy made by Instantiate) replaces what an earlier build made.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tilemap/TilePalette.h"

#include <string>
#include <vector>

namespace engine {

class Object;

class Tilemap : public Component {
public:
    std::vector<std::string> rows; // top row first
    std::vector<TilePaletteEntry> palette;
    Vec2 origin;                              // top-left corner of the first row, local space
    std::string sortingLayerName = "Default"; // of every tile sprite
    int sortingOrder = 0;
    float friction = 0.4f; // of every collider

    static constexpr int kMaxReportedFaults = 10; // then one line with the count of the rest

    // The "Tiles" child made by the last build, or null when the map had faults.
    Object* built() const { return built_.get(); }

    void Awake() override;

    static void Describe(Fields<Tilemap>& f);

private:
    void Build();
    void Report(const std::vector<std::string>& faults) const;

    Ref<Object> built_;
};

} // namespace engine
