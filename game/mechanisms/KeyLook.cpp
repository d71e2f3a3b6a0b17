/*
 * Swaps a renderer's sprite for the one listed under a type number, if both exist.
 */
#include "game/mechanisms/KeyLook.h"

#include "engine/render/SpriteRenderer.h"

namespace game {

void ShowKeyLook(const engine::Ref<engine::SpriteRenderer>& image, const std::vector<std::string>& looks,
                 int type) {
    engine::SpriteRenderer* renderer = image.get();
    // With 3 looks, types 0 to 2 pass; -1 and 3 change nothing.
    if (!renderer || type < 0 || size_t(type) >= looks.size()) return;
    renderer->sprite = engine::Sprite(looks[size_t(type)]);
}

} // namespace game
