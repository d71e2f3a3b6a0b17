#include "engine/platform/Screen.h"

#include <charconv>

namespace engine {

namespace {

ScreenSpec g_screen;

struct Profile {
    std::string_view name;
    ScreenSpec spec;
};
constexpr Profile kProfiles[] = {
    {"phone", {1280, 720, 326}},
    {"tablet", {2048, 1536, 264}},
    {"hires-tablet", {2732, 2048, 264}},
};

// The whole text must be a positive decimal integer of a sane size.
bool ParsePositiveInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= 100000;
}

bool ParseSize(std::string_view text, ScreenSpec& out) {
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
    return float(g_screen.height) / g_screen.dpi;
}
const ScreenSpec& Screen::spec() {
    return g_screen;
}
void Screen::Set(const ScreenSpec& spec) {
    g_screen = spec;
}

bool ScreenProfile(std::string_view name, ScreenSpec& out) {
    for (const Profile& p : kProfiles)
        if (p.name == name) {
            out = p.spec;
            return true;
        }
    return false;
}

bool ParseScreenOptions(std::string_view screen, std::string_view dpi, ScreenSpec& out, std::string& error) {
    ScreenSpec spec;
    if (!screen.empty() && !ScreenProfile(screen, spec) && !ParseSize(screen, spec)) {
        error = "--screen: expected WxH such as 1280x720, got \"" + std::string(screen) +
                "\" (profiles: phone, tablet, hires-tablet)";
        return false;
    }
    if (!dpi.empty() && !ParseDpi(dpi, spec.dpi)) {
        error = "--dpi: expected a positive number such as 326, got \"" + std::string(dpi) + "\"";
        return false;
    }
    out = spec;
    return true;
}

} // namespace engine
