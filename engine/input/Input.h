#pragma once
// Static input queries for game scripts, answered by the current world's InputSystem (made on
// first use). With no current world everything reads as released, 0 or empty.
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <string_view>

namespace engine {

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
};

} // namespace engine
