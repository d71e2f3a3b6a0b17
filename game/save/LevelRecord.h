#pragma once
// Checks on a stored level status record before the level cache trusts it.
#include <string>
#include <string_view>

namespace game {

// True when text is a record the game can have written: exactly 10 characters, each one of its
// position's letters (L/U, four times 0/1 for the ingredients and the first star, two more
// star digits, N/F, C/O, N/S).
bool IsLevelRecord(std::string_view text);

// Stored text fit for a log line: printable characters kept, other bytes as \xNN, cut after 40.
std::string QuoteStoredText(std::string_view text);

} // namespace game
