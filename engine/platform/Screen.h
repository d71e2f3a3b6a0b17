#pragma once
// The screen the game draws on: size in pixels and density. The app sets it once from the
// command line (a device profile or explicit values); UI layout and touch input read it.
#include <string>
#include <string_view>

namespace engine {

struct ScreenSize {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    bool operator==(const ScreenSize&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Physical height in inches: how big a finger is against the UI.
    static float heightInches();
    static const ScreenSize& size();
    // Used by the app at start-up and by tests; values must be positive (see ParseScreenOptions).
    static void Set(const ScreenSize& size);
};

// The named device profiles: "phone" (1280×720 at 326 dpi), "tablet" (2048×1536 at 264 dpi),
// "hires-tablet" (2732×2048 at 264 dpi). False for any other name.
bool ScreenProfile(std::string_view name, ScreenSize& out);

// Reads the `--screen` and `--dpi` option values; an empty view means the option was not given.
// `--screen` takes a profile name or WxH; `--dpi` overrides the density of either. On failure
// returns false with a message naming the option, e.g.
//   --screen: expected WxH such as 1280x720, got "12x"
bool ParseScreenOptions(std::string_view screen, std::string_view dpi, ScreenSize& out, std::string& error);

} // namespace engine
