#pragma once
// The devices the runner can play as (--device): the screen a layout is chosen by (size in pixels
// and density) and the size of the desktop window that shows it. A device is a touch screen, so
// the HUD's touch buttons are on screen from the start.
#include "engine/platform/Screen.h"

#include <string_view>

namespace app {

struct Device {
    engine::ScreenSize screen;
    int windowWidth = 1280, windowHeight = 720;
};

// "phone" (1280×720 at 326 dpi), "tablet" (1024×768 at 132 dpi) and "hires-tablet" (2048×1536 at
// 264 dpi, shown in a 1024×768 window). False for any other name.
bool FindDevice(std::string_view name, Device& out);

} // namespace app
