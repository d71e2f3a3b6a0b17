#pragma once
// The reading rules of the text database "TextDB": lines end at a line feed (a carriage return
// before it stays in the text); each line is key "|" text; the first empty line ends the table.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every line, split at each line feed; a text that ends with one has an empty last line.
std::vector<std::string> SplitTextLines(std::string_view text);

struct TextLookup {
    enum Outcome { Found, EndedByEmptyLine, RanOut } outcome = RanOut;
    std::string_view text;    // the text of the key's line when Found
    bool hasSeparator = true; // false when the key's line has no "|" (its text is then empty)
};

// Finds key in lines as the table is read: the second "|" field of the first line whose first
// field is key; stops at the first empty line.
TextLookup LookUpText(std::span<const std::string> lines, std::string_view key);

} // namespace game
