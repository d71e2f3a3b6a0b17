/*
 * Holds the one screen description that the rest of the program reads, and turns option text into
 * such a description. Parsing doesn't touch the shared value: the caller passes the result to Set.
 */
#include "engine/platform/Screen.h"

#include <charconv>

namespace engine {

namespace {

// Until Set is called this holds the struct's defaults, 1280x720 at 96 dpi.
ScreenSize g_screen;

struct Profile {
    std::string_view name;
    ScreenSize size;
};
constexpr Profile kProfiles[] = {
    {"phone", {1280, 720, 326}},
    {"tablet", {2048, 1536, 264}},
    {"hires-tablet", {2732, 2048, 264}},
};

// The whole text must be a positive decimal integer of a sane size.
bool ParsePositiveInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    // from_chars stops at the first character it can't use, so the end test is what refuses
    // "12px"; a number too big for int fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= 100000;
}

bool ParseSize(std::string_view text, ScreenSize& out) {
    // Splits at the first x, so "1x2x3" fails on its second part, "2x3", and "12x" on an empty
    // one.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParsePositiveInt(text.substr(0, x), w) || !ParsePositiveInt(text.substr(x + 1), h)) return false;
    out.width = w;
    out.height = h;
    return true;
}

bool ParseDpi(std::string_view text, float& out) {
    if (text.empty()) return false;
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // Written as !(d > 0) so that "nan", which from_chars accepts, is refused too; the upper limit
    // stops "inf".
    if (ec != std::errc() || end != text.data() + text.size() || !(d > 0) || d > 10000) return false;
    out = float(d);
    return true;
}

} // namespace

int Screen::width() {
    return g_screen.width;
}
int Screen::height() {
    return g_screen.height;
}
float Screen::dpi() {
    return g_screen.dpi;
}
float Screen::heightInches() {
    // The phone profile gives 720 / 326, about 2.2 inches.
    return float(g_screen.height) / g_screen.dpi;
}
const ScreenSize& Screen::size() {
    return g_screen;
}
void Screen::Set(const ScreenSize& size) {
    g_screen = size;
}

bool ScreenProfile(std::string_view name, ScreenSize& out) {
    for (const Profile& p : kProfiles)
        if (p.name == name) {
            out = p.size;
            return true;
        }
    return false;
}

bool ParseScreenOptions(std::string_view screen, std::string_view dpi, ScreenSize& out, std::string& error) {
    ScreenSize size;
    if (!screen.empty() && !ScreenProfile(screen, size) && !ParseSize(screen, size)) {
        error = "--screen: expected WxH such as 1280x720, got \"" + std::string(screen) +
                "\" (profiles: phone, tablet, hires-tablet)";
        return false;
    }
    // Runs after the size is settled, so it overrides a profile's density: "phone" with "200"
    // gives 1280x720 at 200 dpi, while "800x600" alone keeps 96. Working on a local copy leaves
    // out unchanged on failure.
    if (!dpi.empty() && !ParseDpi(dpi, size.dpi)) {
        error = "--dpi: expected a positive number such as 326, got \"" + std::string(dpi) + "\"";
        return false;
    }
    out = size;
    return true;
}

} // namespace engine
