#include "game/save/LevelRecord.h"

#include "game/save/Data.h"

#include <array>
#include <cstdio>

namespace game {

namespace {

constexpr std::array<std::string_view, 10> POSITION_LETTERS = {
    "LU", "01", "01", "01", "01", "01", "01", "NF", "CO", "NS",
};
static_assert(POSITION_LETTERS.size() == Data::leveldefaultString.size());
static_assert(Data::LEVEL_STATUS_FACEBOOK == int(POSITION_LETTERS.size()) - 1);

constexpr size_t QUOTE_LIMIT = 40;

} // namespace

bool IsLevelRecord(std::string_view text) {
    if (text.size() != POSITION_LETTERS.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (POSITION_LETTERS[i].find(text[i]) == std::string_view::npos) return false;
    }
    return true;
}

std::string QuoteStoredText(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < QUOTE_LIMIT; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    out += text.size() > QUOTE_LIMIT ? "\"…" : "\"";
    return out;
}

} // namespace game
