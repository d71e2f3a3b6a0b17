#pragma once
// One finger on the screen as a frame sees it. Positions are screen pixels with the origin at the
// bottom-left; the mouse acts as finger 0.
#include "engine/core/Math.h"

#include <string_view>

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position;
    Vec2 deltaPosition; // movement since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Canceled;
};

// The headless script's names: "began" "moved" "stationary" "ended" "cancelled" (also "canceled").
bool TouchPhaseFromName(std::string_view name, TouchPhase& out);

} // namespace engine
