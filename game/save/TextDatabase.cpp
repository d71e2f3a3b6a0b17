/*
 * Splits the table into lines and finds a key by scanning from the top, so the first of two equal
 * keys wins. The text in a TextLookup is a view into the lines passed in and must not outlive
 * them.
 */
#include "game/save/TextDatabase.h"

namespace game {

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The remainder is added even when empty: "a\nb\n" gives "a", "b" and "".
    lines.emplace_back(text.substr(start));
    return lines;
}

TextLookup LookUpText(std::span<const std::string> lines, std::string_view key) {
    for (const std::string& line : lines) {
        if (line.empty()) return {TextLookup::EndedByEmptyLine, {}, true};
        std::string_view view = line;
        size_t bar = view.find('|');
        // Without a bar this compares the whole line, so a bare key matches too.
        if (view.substr(0, bar) != key) continue;
        if (bar == std::string_view::npos) return {TextLookup::Found, {}, false};
        // the second field only: a further "|" ends the text
        std::string_view rest = view.substr(bar + 1);
        return {TextLookup::Found, rest.substr(0, rest.find('|')), true};
    }
    return {};
}

} // namespace game
