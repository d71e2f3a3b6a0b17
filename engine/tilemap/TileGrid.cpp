/*
 * Turns rows of characters into a grid of palette indices, then merges its solid squares into
 * rectangles. Read first builds a table from character to palette index, then looks up each square
 * in it, collecting faults as it goes; the grid is filled only if none were found. SolidRects uses
 * the stored indices with the palette passed to it, which must therefore have the same order as
 * the one given to Read.
 */
#include "engine/tilemap/TileGrid.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {

namespace {

// A character as an author would recognise it in the file: "g", or its byte value when unprintable.
std::string Quoted(char c) {
    // char may be signed, and a byte such as 0xE9 would otherwise be negative and print wrongly.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string("\"") + c + "\"";
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", u);
    return code;
}

// Continues after a fault so that one pass reports them all. The first entry to use a character
// keeps it. Length is counted in bytes, so an accented letter in UTF-8 is refused.
bool ReadPalette(const std::vector<TilePaletteEntry>& palette, std::array<int, 256>& index,
                 std::vector<std::string>& faults) {
    index.fill(TileGrid::kEmpty);
    bool ok = true;
    for (size_t i = 0; i < palette.size(); ++i) {
        const std::string& t = palette[i].tile;
        std::string where = "palette[" + std::to_string(i) + "]";
        if (t.size() != 1) {
            faults.push_back(where + ": \"tile\" must be one character, got \"" + t + "\"");
            ok = false;
            continue;
        }
        int& slot = index[static_cast<unsigned char>(t[0])];
        if (slot != TileGrid::kEmpty) {
            faults.push_back(where + ": tile " + Quoted(t[0]) + " is already palette[" +
                             std::to_string(slot) + "]");
            ok = false;
            continue;
        }
        slot = int(i);
    }
    return ok;
}

} // namespace

bool TileGrid::Read(const std::vector<std::string>& rows, const std::vector<TilePaletteEntry>& palette,
                    std::vector<std::string>& faults) {
    // Emptied first, so a failed read does not leave the previous map behind.
    columns_ = rows_ = 0;
    cells_.clear();
    std::array<int, 256> index;
    bool ok = ReadPalette(palette, index, faults);
    if (rows.empty()) return ok;

    const size_t width = rows[0].size();
    // Checked before the cells are allocated: 1024 by 1024 squares just fit, and one more row is
    // refused.
    if (long(width) * long(rows.size()) > kMaxSquares) {
        faults.push_back(std::to_string(rows.size()) + " rows of " + std::to_string(width) +
                         " columns: more than " + std::to_string(kMaxSquares) + " squares");
        return false;
    }
    std::vector<int> cells(width * rows.size(), kEmpty);
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        if (row.size() != width) {
            faults.push_back("row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
                             " columns, row 1 has " + std::to_string(width));
            ok = false;
            continue;
        }
        for (size_t c = 0; c < width; ++c) {
            int entry = index[static_cast<unsigned char>(row[c])];
            // The palette is looked up first, so a blank or dot with an entry counts as that tile;
            // one without stays empty.
            if (entry == kEmpty && row[c] != ' ' && row[c] != '.') {
                faults.push_back("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) +
                                 ": unknown tile " + Quoted(row[c]) + " (not in the palette)");
                ok = false;
            }
            cells[r * width + c] = entry;
        }
    }
    if (!ok) return false;
    columns_ = int(width);
    rows_ = int(rows.size());
    cells_ = std::move(cells);
    return true;
}

// Sweeps downwards, matching each row's runs with the rectangles still open above. For rows "##.",
// "##." and "###" with solid #, the first two runs share a span and become one 2 by 2 rectangle;
// the third is wider, so it starts a new 3 by 1 rectangle.
std::vector<TileRect> TileGrid::SolidRects(const std::vector<TilePaletteEntry>& palette) const {
    auto solid = [&](int c, int r) {
        int e = At(c, r);
        return e != kEmpty && palette[size_t(e)].solid;
    };
    std::vector<TileRect> done;
    std::vector<TileRect> open; // rectangles that reach the previous row and may grow downwards
    std::vector<TileRect> next;
    for (int r = 0; r < rows_; ++r) {
        next.clear();
        for (int c = 0; c < columns_;) {
            if (!solid(c, r)) {
                ++c;
                continue;
            }
            int start = c;
            while (c < columns_ && solid(c, r)) ++c;
            TileRect run{start, r, c - start, 1};
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->column == run.column && it->columns == run.columns) {
                    run = *it;
                    ++run.rows;
                    // Taken out of open so that the rest can be closed below; the loop must stop
                    // here because erase invalidates the iterator.
                    open.erase(it);
                    break;
                }
            next.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end()); // what did not continue ends here
        open.swap(next);
    }
    // Rectangles that reach the bottom row have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());
    // Rectangles are finished in order of their bottom edge, so they need sorting. No two share a
    // top-left square, which makes the order unique.
    std::sort(done.begin(), done.end(), [](const TileRect& a, const TileRect& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return done;
}

} // namespace engine
