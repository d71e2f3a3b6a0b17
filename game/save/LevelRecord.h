#pragma once
// Reading a stored level status record before the level cache holds it.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// True when text is a record the game can have written: exactly 10 characters, each one of its
// position's letters (L/U, four times 0/1 for the ingredients and the first star, two more
// star digits, N/F, C/O, N/S).
bool IsLevelRecord(std::string_view text);

// The record as the game reads it, position by position, so that one unreadable character costs
// only its own position: position 0 is unlocked unless 'L', an ingredient or a star is set only
// by '1' (a character other than '0' or '1' there is reported and reads as not set), finished
// unless 'N', the chest open only by 'O', shared only by 'S'; a missing position reads as the
// default record's. Each position that was not exact adds one line to problems.
std::string ReadLevelRecord(std::string_view text, std::vector<std::string>& problems);

// Stored text fit for a log line: printable characters kept, other bytes as \xNN, cut after 40.
std::string QuoteStoredText(std::string_view text);

} // namespace game
