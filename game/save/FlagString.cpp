/*
 * Reads are bounds-checked and a write past the end grows the string, so callers need not know how
 * long a stored one is.
 */
#include "game/save/FlagString.h"

#include <algorithm>

namespace game {

bool FlagAt(std::string_view flags, int i) {
    return i >= 0 && size_t(i) < flags.size() && flags[size_t(i)] == '1';
}

void SetFlagAt(std::string& flags, int i, bool value) {
    // Setting position 4 of "01" first makes "01000", then "01001".
    if (size_t(i) >= flags.size()) flags.resize(size_t(i) + 1, '0');
    flags[size_t(i)] = value ? '1' : '0';
}

int CountFlags(std::string_view flags) {
    return int(std::count(flags.begin(), flags.end(), '1'));
}

} // namespace game
