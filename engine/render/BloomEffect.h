#pragma once
// Bloom on the camera of the same object: the parts of the picture brighter than the threshold glow
// into their surroundings. Switch it with SetEnabled and change the threshold at any time; it takes
// effect on the next drawn frame.
#include "engine/core/Component.h"

namespace engine {

class BloomEffect : public Component {
public:
    float threshold = 0.8f; // 0–1: brightness (per colour channel) above which a pixel glows
    float intensity = 1;    // how strongly the glow is added back (0 switches it off in effect)

    static void Describe(Fields<BloomEffect>& f);
};

} // namespace engine
