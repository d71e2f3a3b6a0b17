#pragma once
// CarrotsOnLevel: how many carrots a level holds, one line of the carrot-count file ("12:7" for
// level 12 with 7 carrots). The file lists every level from 1 in ascending order, one line each,
// each ended by a line break; the recipe book reads the copy shipped as the text "CarrotCountDump".
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CarrotsOnLevel {
    int level = 0;
    int carrots = 0;

    std::string ToString() const;
};

// The file's text for `list`, one line per entry in list order.
std::string FormatCarrotCount(const std::vector<CarrotsOnLevel>& list);

// Reads a carrot-count text: an empty entry for level 0 first, so that entry n belongs to level n,
// then one entry per line. Each field may carry white space around it (a carriage return, say);
// the first line that does not read as two decimal numbers ends the reading.
std::vector<CarrotsOnLevel> ParseCarrotCount(std::string_view text);

} // namespace game
