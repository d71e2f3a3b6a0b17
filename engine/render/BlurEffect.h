#pragma once
// Blur on the camera of the same object: the whole picture is softened, e.g. behind a pause menu.
// Switch it with SetEnabled at any time.
#include "engine/core/Component.h"

namespace engine {

class BlurEffect : public Component {
public:
    float strength = 0.5f; // 0–1: 0 leaves the picture sharp, 1 is the widest blur

    static void Describe(Fields<BlurEffect>& f);
};

} // namespace engine
