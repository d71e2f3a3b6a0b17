/*
 * Checks a stored level record against a table of the letters permitted at each position.
 * IsLevelRecord accepts exact text only, while ReadLevelRecord starts from the default record and
 * overwrites it position by position, so its result has the default's length whatever came in.
 * What did not fit is told through the problems list, with bad characters made printable by
 * QuoteStoredText.
 */
#include "game/save/LevelRecord.h"

#include "game/save/Data.h"

#include <array>
#include <cstdio>
#include <string>

namespace game {

namespace {

// In each pair the "not yet" letter comes first and the "done" letter second; ReadLevelRecord
// picks by that order.
constexpr std::array<std::string_view, 10> POSITION_LETTERS = {
    "LU", "01", "01", "01", "01", "01", "01", "NF", "CO", "NS",
};
// The table is indexed by positions of the default record, so a record that changes length without
// a matching row here must not compile.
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

std::string ReadLevelRecord(std::string_view text, std::vector<std::string>& problems) {
    std::string record(Data::leveldefaultString);
    for (size_t i = 0; i < record.size(); ++i) {
        std::string_view letters = POSITION_LETTERS[i];
        if (i >= text.size()) {
            problems.push_back("position " + std::to_string(i) + " is missing; it reads as \"" +
                               std::string(1, record[i]) + "\"");
            continue;
        }
        char c = text[i];
        if (letters.find(c) != std::string_view::npos) {
            record[i] = c;
            continue;
        }
        // how the getters read any other character: the finished and unlocked checks test for the
        // "not yet" letter, every other position for its "done" letter
        bool notYetTest = int(i) == Data::LEVEL_STATUS_LOCKED || int(i) == Data::LEVEL_STATUS_FINISHED;
        // An 'x' at position 0 becomes 'U', but at position 3 it becomes '0'.
        record[i] = notYetTest ? letters[1] : letters[0];
        problems.push_back("position " + std::to_string(i) + " holds " +
                           QuoteStoredText(std::string_view(&c, 1)) + ", not " + std::string(1, letters[0]) +
                           " or " + std::string(1, letters[1]) + "; it reads as \"" +
                           std::string(1, record[i]) + "\"");
    }
    if (text.size() > record.size())
        problems.push_back(std::to_string(text.size() - record.size()) +
                           " characters past position 9 are ignored");
    return record;
}

std::string QuoteStoredText(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < QUOTE_LIMIT; ++i) {
        // Where char is signed, byte 0xE9 would otherwise be negative and print as FFFFFFE9, too
        // long for the buffer below.
        auto c = static_cast<unsigned char>(text[i]);
        // The quote and the backslash are escaped too, so the closing quote and each \x in the
        // output are unambiguous.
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
