#pragma once
// The parameters of one generated sound effect, as written in assets/audio/sfx/<name>.json
// (docs/assets.md lists every field). Times are seconds, frequencies hertz, slides octaves.
#include "tools/audio/Wave.h"

#include <cstdint>
#include <string>

namespace tools {

struct SfxParams {
    Wave wave = Wave::Square;
    float frequency = 440;   // at the start
    float minFrequency = 30; // a falling slide holds here
    float slide = 0;         // octaves per second (negative: falling)
    float deltaSlide = 0;    // change of the slide, octaves per second per second
    float vibratoDepth = 0;  // fraction of the frequency
    float vibratoSpeed = 0;  // Hz
    float pitchJump = 1;     // frequency ratio applied once, at pitchJumpAt (the "ba-ding" of a coin)
    float pitchJumpAt = 0;   // 0: no jump
    float attack = 0;        // rise from silence
    float sustain = 0.1f;    // held at full level
    float punch = 0;         // extra level at the start of the sustain, fading through it (0–1)
    float decay = 0.2f;      // fall to silence
    float duty = 0.5f;       // square wave's high part
    float dutySweep = 0;     // change of the duty per second
    float lowPass = 0;       // cutoff, 0: off
    float lowPassSweep = 0;  // change of the cutoff per second
    float highPass = 0;      // cutoff, 0: off
    float volume = 0.5f;     // 0–1
    float duration = 0;      // length of the file; 0: attack + sustain + decay
    int seed = 1;            // of the noise

    float length() const { return duration > 0 ? duration : attack + sustain + decay; }
};

// file names the source in errors: "jump.json: field "wave": expected …"
bool ParseSfxParams(const std::string& text, const std::string& file, SfxParams& out, std::string& error);

} // namespace tools
