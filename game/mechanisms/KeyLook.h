#pragma once
// The picture of a key or a key hole of one type: entry `type` of its `looks`, on its sprite. A
// type without an entry keeps the sprite the object was made with.
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

void ShowKeyLook(const engine::Ref<engine::SpriteRenderer>& image, const std::vector<std::string>& looks,
                 int type);

} // namespace game
