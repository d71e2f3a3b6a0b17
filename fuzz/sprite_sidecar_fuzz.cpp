// Feeds bytes as a sprite's sidecar: every value is taken or refused with a line, and what is taken
// gives the sprite a finite size.
#include "engine/render/SpriteSidecar.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SpriteInfo info;
    info.pixelWidth = 80;
    info.pixelHeight = 40;
    std::vector<std::string> problems;
    engine::ApplySpriteSidecar(text, info, problems);
    engine::Vec2 s = info.size();
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(info.pivot.x) ||
        !std::isfinite(info.pivot.y))
        std::abort();
    return 0;
}
