#pragma once
// TileGrid: the rows of a tile map read against its palette, and the solid squares merged into as
// few rectangles as a greedy pass finds (runs along a row first, then runs of equal span stacked in
// consecutive rows), so that walkable tops are unbroken and the physics world holds few shapes.
//
// Rows are read top to bottom, characters left to right, one square each. A blank (' ') and a dot
// ('.') are empty unless the palette gives them a meaning. Faults are collected as text naming the
// row and column, counted from 1, as an author reads the file.
#include "engine/tilemap/TilePalette.h"

#include <string>
#include <vector>

namespace engine {

// Squares of the grid: the column and row of the top-left square, and the extent.
struct TileRect {
    int column = 0, row = 0;
    int columns = 0, rows = 0;
    bool operator==(const TileRect&) const = default;
};

class TileGrid {
public:
    static constexpr int kEmpty = -1;
    static constexpr long kMaxSquares = 1 << 20; // larger maps are refused, not allocated

    // Reads `rows` against `palette`. False when anything is wrong; each fault is appended to
    // `faults` and the grid is left empty.
    bool Read(const std::vector<std::string>& rows, const std::vector<TilePaletteEntry>& palette,
              std::vector<std::string>& faults);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The palette index of a square, or kEmpty.
    int At(int column, int row) const { return cells_[size_t(row) * size_t(columns_) + size_t(column)]; }

    // The solid squares as rectangles, ordered by top row, then column.
    std::vector<TileRect> SolidRects(const std::vector<TilePaletteEntry>& palette) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<int> cells_;
};

} // namespace engine
