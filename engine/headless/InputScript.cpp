/*
 * Turns script text into a list of timed commands, or into one error text naming the first bad
 * line. ParseInputScript takes the text line by line, cuts the comment, splits the rest into
 * tokens, checks the frame number and hands the tokens to ParseCommand. ParseCommand fills one
 * ScriptCommand and reports trouble as a non-empty string. The raw text travels with the tokens
 * because JSON arguments may hold blanks, which splitting would lose. No command is run here, and
 * a single bad line refuses the whole script.
 */
#include "engine/headless/InputScript.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Splits on blanks; a double-quoted token may hold blanks ("Main Camera").
bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string token;
        // Quotes group only for the frame, the command and the first word after it. Later tokens
        // keep their quote characters because they may be JSON strings: in 5 call Player Bag.Add
        // "key" the last token stays quoted, as the comma retry in ParseCommand needs.
        if (line[i] == '"' && out.size() < 3) {
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "unterminated quote";
                return false;
            }
            token = std::string(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            token = std::string(line.substr(start, i - start));
        }
        out.push_back(std::move(token));
    }
    return true;
}

// Succeeds only when the whole text is one decimal integer that fits an int. from_chars stops at
// the first foreign character, so the end pointer check is what refuses "12a". Empty text, a
// leading plus sign and overflow fail too.
bool ParseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Numbers follow JSON's grammar. The finite check comes after narrowing, since 1e39 fits a double
// but not a float. out may already be written when this returns false.
bool ParseFloat(std::string_view s, float& out) {
    Value v;
    std::string e;
    if (!ParseJson(s, v, e) || !v.IsNumber()) return false;
    out = float(v.AsDouble());
    return std::isfinite(out);
}

// True for exactly one dot with text on both sides: "Door.Open" passes, while ".Open", "Door." and
// "a.b.c" do not.
bool IsMember(std::string_view s) {
    size_t dot = s.find('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < s.size() &&
           s.find('.', dot + 1) == std::string_view::npos;
}

bool ParseAction(std::string_view s, ScriptCommand::Action& out) {
    if (s == "down")
        out = ScriptCommand::Action::Down;
    else if (s == "up")
        out = ScriptCommand::Action::Up;
    else if (s == "press")
        out = ScriptCommand::Action::Press;
    else
        return false;
    return true;
}

// Joins the tokens in [from, to) with one blank each, so a run of blanks between unquoted words
// shrinks to one.
std::string Join(const std::vector<std::string>& t, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (i > from) s += ' ';
        s += t[i];
    }
    return s;
}

// One line's command after the frame number; returns an error text or "".
std::string ParseCommand(const std::vector<std::string>& t, std::string_view rawRest, ScriptCommand& c,
                         KeyNameCheck isKey) {
    const std::string& cmd = t[1];
    size_t n = t.size();
    // The count includes the frame number and the command word, so "12 key down Left" has 4. Both
    // missing and surplus words are refused.
    auto need = [&](size_t count, const char* usage) -> std::string {
        return n == count ? "" : std::string("expected \"") + usage + "\"";
    };
    if (cmd == "key" || cmd == "button") {
        c.kind = cmd == "key" ? ScriptCommand::Kind::Key : ScriptCommand::Kind::Button;
        if (auto e = need(4, cmd == "key" ? "key down|up|press NAME" : "button down|up|press NAME");
            !e.empty())
            return e;
        if (!ParseAction(t[2], c.action)) return "unknown action \"" + t[2] + "\" (down, up or press)";
        c.name = t[3];
        // Key names are checked only when the caller passed a check; button and axis names are
        // taken as they stand.
        if (c.kind == ScriptCommand::Kind::Key && isKey && !isKey(c.name))
            return "unknown key \"" + c.name + "\"";
        return "";
    }
    if (cmd == "axis") {
        c.kind = ScriptCommand::Kind::Axis;
        if (auto e = need(4, "axis NAME VALUE"); !e.empty()) return e;
        c.name = t[2];
        if (!ParseFloat(t[3], c.value)) return "axis value \"" + t[3] + "\" is not a number";
        return "";
    }
    if (cmd == "touch") {
        c.kind = ScriptCommand::Kind::Touch;
        if (auto e = need(6, "touch ID began|moved|stationary|ended|cancelled X Y"); !e.empty()) return e;
        if (!ParseInt(t[2], c.id) || c.id < 0) return "touch id \"" + t[2] + "\" is not a whole number";
        static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
        bool known = false;
        for (const char* p : phases) known |= t[3] == p;
        if (!known) return "unknown touch phase \"" + t[3] + "\"";
        c.name = t[3];
        if (!ParseFloat(t[4], c.x) || !ParseFloat(t[5], c.y)) return "touch position must be two numbers";
        return "";
    }
    if (cmd == "click") {
        c.kind = ScriptCommand::Kind::Click;
        if (auto e = need(4, "click X Y"); !e.empty()) return e;
        if (!ParseFloat(t[2], c.x) || !ParseFloat(t[3], c.y)) return "click position must be two numbers";
        return "";
    }
    if (cmd == "set" || cmd == "call") {
        bool isSet = cmd == "set";
        c.kind = isSet ? ScriptCommand::Kind::Set : ScriptCommand::Kind::Call;
        // OBJ may hold blanks: it runs up to the first Component.member token
        size_t member = 0;
        // Starts at 3 because t[2] belongs to the object name whatever its shape, and 0 means not
        // found yet. For "10 set Main Camera Camera.zoom 2" the first match is index 4, so tokens
        // 2 and 3 join to "Main Camera" and token 4 is the member.
        for (size_t i = 3; i < n && !member; ++i)
            if (IsMember(t[i])) member = i;
        if (n >= 3 && IsMember(t[2]) && !member) member = 2;
        if (member < 3) {
            return isSet ? "expected \"set OBJ Component.field JSON\""
                         : "expected \"call OBJ Component.Method [JSON…]\"";
        }
        c.name = Join(t, 2, member);
        c.member = t[member];
        // the arguments are the rest of the raw line after the member token
        size_t at = rawRest.find(c.member);
        // Cut from the raw line, not rebuilt from tokens, so blanks inside JSON strings and
        // objects survive unchanged.
        std::string_view args =
            at == std::string_view::npos ? std::string_view{} : rawRest.substr(at + c.member.size());
        std::string error;
        if (isSet) {
            Value v;
            if (!ParseJson(args, v, error)) return "value is not valid JSON: " + error;
            c.args.push_back(std::move(v));
            return "";
        }
        // call: zero or more JSON values, as one JSON array's items
        while (!args.empty() && (args.front() == ' ' || args.front() == '\t')) args.remove_prefix(1);
        while (!args.empty() && (args.back() == ' ' || args.back() == '\t' || args.back() == '\r'))
            args.remove_suffix(1);
        if (args.empty()) return "";
        // The brackets turn a comma-separated list into one JSON text: 1, 2 becomes [1, 2] and
        // gives two arguments, while [1, 2] becomes [[1, 2]] and gives one argument that is a
        // list.
        std::string wrapped = "[" + std::string(args) + "]";
        Value v;
        if (!ParseJson(wrapped, v, error)) {
            // values separated by blanks rather than commas
            std::string commas;
            // The retry puts a comma between tokens: 1 2 fails as [1 2] and then parses as [1,2].
            // Tokens were split at blanks, so in this form no value may contain one.
            for (size_t i = member + 1; i < n; ++i) commas += (i > member + 1 ? "," : "") + t[i];
            if (!ParseJson("[" + commas + "]", v, error)) return "arguments are not valid JSON: " + error;
        }
        c.args = v.AsArray();
        return "";
    }
    if (cmd == "load") {
        c.kind = ScriptCommand::Kind::Load;
        if (n < 3) return "expected \"load NAME|INDEX\"";
        // An index is kept as text here too, and a scene name may hold blanks without quotes.
        c.name = Join(t, 2, n);
        return "";
    }
    if (cmd == "clock") {
        c.kind = ScriptCommand::Kind::Clock;
        if (auto e = need(3, "clock +SECONDS"); !e.empty()) return e;
        std::string_view amount = t[2];
        // from_chars accepts a minus sign but no plus, so "+90" needs its sign removed to give 90,
        // while "-60" goes through as it is.
        if (!amount.empty() && amount.front() == '+') amount.remove_prefix(1);
        auto [end, ec] = std::from_chars(amount.data(), amount.data() + amount.size(), c.seconds);
        if (amount.empty() || ec != std::errc() || end != amount.data() + amount.size())
            return "clock step \"" + t[2] + "\" is not a whole number of seconds";
        return "";
    }
    if (cmd == "quit") {
        c.kind = ScriptCommand::Kind::Quit;
        return need(2, "quit");
    }
    return "unknown command \"" + cmd + "\"";
}

} // namespace

ScriptParseResult ParseInputScript(std::string_view text, KeyNameCheck isKey) {
    ScriptParseResult result;
    int lineNo = 0;
    int lastFrame = 0;
    size_t pos = 0;
    // The test is <= so that empty text and the end after a final newline count as one more, blank
    // line. Setting pos to end + 1 then moves it past the size and ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) {
            // a '#' inside a JSON string is kept
            bool inString = false;
            size_t cut = std::string_view::npos;
            for (size_t i = 0; i < line.size(); ++i) {
                // A quote after a backslash does not toggle the state, so an escaped quote inside
                // a JSON string does not end that string.
                if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) inString = !inString;
                if (line[i] == '#' && !inString) {
                    cut = i;
                    break;
                }
            }
            (void)hash;
            if (cut != std::string_view::npos) line = line.substr(0, cut);
        }
        std::vector<std::string> tokens;
        std::string error;
        // Drops the commands gathered so far, so a refused script never comes back half filled.
        // The non-empty error is what makes ok() false.
        auto fail = [&](const std::string& why) {
            result.commands.clear();
            result.error = "script line " + std::to_string(lineNo) + ": " + why;
            return result;
        };
        if (!Tokenize(line, tokens, error)) return fail(error);
        if (tokens.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (!ParseInt(tokens[0], c.frame) || c.frame < 0)
            return fail("expected a frame number first, got \"" + tokens[0] + "\"");
        // Equal frames are allowed, so several commands can share one: 5, 5, 9 passes, and 5
        // followed by 3 is refused.
        if (c.frame < lastFrame)
            return fail("frame " + std::to_string(c.frame) + " comes after frame " +
                        std::to_string(lastFrame) + "; frames must ascend");
        if (tokens.size() < 2) return fail("a command must follow the frame number");
        // The raw text handed on starts at the command word, leaving out the frame number.
        size_t restAt = line.find(tokens[1]);
        std::string_view rest = restAt == std::string_view::npos ? line : line.substr(restAt);
        if (std::string why = ParseCommand(tokens, rest, c, isKey); !why.empty()) return fail(why);
        lastFrame = c.frame;
        result.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return result;
}

} // namespace engine
