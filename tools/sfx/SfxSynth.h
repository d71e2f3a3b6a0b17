#pragma once
// Renders a sound effect: an oscillator whose frequency slides (exponentially, in octaves),
// wobbles and may jump once, shaped by an attack–sustain–decay envelope with an optional punch,
// then low- and high-pass filtered. The same parameters always give the same samples.
#include "tools/sfx/SfxParams.h"

#include <vector>

namespace tools {

constexpr int kSampleRate = 44100;

// round(length × sampleRate) samples in [-1, 1].
std::vector<float> RenderSfx(const SfxParams& p, int sampleRate = kSampleRate);

} // namespace tools
