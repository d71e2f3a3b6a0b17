/*
 * Turns carrot counts into text and back. Parsing cuts the text line by line, splits each line at
 * its first colon and keeps what it has read when a line fails, so bad input gives a shorter list
 * and not an error.
 */
#include "game/progress/CarrotsOnLevel.h"

#include <charconv>
#include <optional>

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// The whole trimmed field must be one int: "7\r" gives 7, while "7x", an empty field or a number
// too big for int gives nothing.
std::optional<int> Decimal(std::string_view s) {
    s = Trim(s);
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

} // namespace

std::string CarrotsOnLevel::ToString() const {
    return std::to_string(level) + ":" + std::to_string(carrots);
}

std::string FormatCarrotCount(const std::vector<CarrotsOnLevel>& list) {
    std::string text;
    for (const CarrotsOnLevel& entry : list) text += entry.ToString() + "\n";
    return text;
}

std::vector<CarrotsOnLevel> ParseCarrotCount(std::string_view text) {
    std::vector<CarrotsOnLevel> entries{{0, 0}};
    while (true) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        size_t colon = line.find(':');
        // This also ends normal input: after the last line break the rest is empty and has no
        // colon. "1:5\n2:7\n" gives {0,0}, {1,5}, {2,7}.
        if (colon == std::string_view::npos) break;
        std::optional<int> level = Decimal(line.substr(0, colon)), carrots = Decimal(line.substr(colon + 1));
        if (!level || !carrots) break;
        entries.push_back({*level, *carrots});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return entries;
}

} // namespace game
