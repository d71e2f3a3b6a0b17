#pragma once
// Whether a sprite is seen: its renderer is on, its object active and its drawn box overlaps the
// main camera's view. Elevators speed up while none of theirs is seen; drop boards only sound
// while theirs is.
namespace engine {
class SpriteRenderer;
}

namespace game {

bool IsOnScreen(const engine::SpriteRenderer& image);

} // namespace game
