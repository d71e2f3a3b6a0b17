#pragma once
// Where a menu screen sits. A screen that is a canvas of its own moves with its object's
// position; a screen inside a canvas moves with its rectangle's anchored position. The screen not
// shown is parked far out of view (555555, 555555) instead of being switched off, so it keeps its
// state and its sequences.
#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace game::menu_screen {

void Place(engine::Object& screen, engine::Vec3 position);
// On screen: at or near the origin, not parked far away.
bool Shown(const engine::Object& screen);

} // namespace game::menu_screen
