#pragma once
// The colours of an item count wherever it is shown (the inventory's slots, the item button, the
// pick-up counters): the outline's dark ink while there are some, red at zero.
#include "engine/core/Math.h"

namespace game {

inline constexpr engine::Color kCountColour{0.18f, 0.16f, 0.23f, 1};
inline constexpr engine::Color kEmptyCountColour{0.85f, 0.12f, 0.12f, 1};

} // namespace game
