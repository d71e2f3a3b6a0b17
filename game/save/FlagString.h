#pragma once
// Strings of '0'/'1' flags, one per position, as the carrot status and the cut-scene and feedback
// flags are stored: a position beyond the end reads as not set, and setting one extends the
// string with '0' so that the characters already present keep their positions.
#include <string>
#include <string_view>

namespace game {

// True when position i exists and holds '1'; false for a negative i.
bool FlagAt(std::string_view flags, int i);
// Appends '0' until i is a position, then sets it to '1' or '0'. i must not be negative.
void SetFlagAt(std::string& flags, int i, bool value);
int CountFlags(std::string_view flags);

} // namespace game
