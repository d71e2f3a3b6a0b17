#pragma once
// The optional sidecar of a sprite (sprites/<name>.json next to the image): "ppu" (pixels per unit,
// a positive number) and "pivot" ([x, y], fractions of the size from the bottom-left corner).
#include "engine/render/SpriteLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Applies the sidecar text to info. Each bad value leaves its default in place and adds one line to
// problems ("ppu: expected a positive number"); a text that is not a JSON object changes nothing.
void ApplySpriteSidecar(std::string_view text, SpriteInfo& info, std::vector<std::string>& problems);

} // namespace engine
