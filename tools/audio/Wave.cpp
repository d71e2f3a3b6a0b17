/*
 * Maps wave names to shapes and generates their samples one at a time. Next reads the shape at the
 * current phase and then advances it, so the pitch may change on each call without a jump in
 * phase.
 */
#include "tools/audio/Wave.h"

#include <cmath>
#include <numbers>

namespace tools {

bool ParseWave(std::string_view name, Wave& out) {
    struct Entry {
        std::string_view name;
        Wave wave;
    };
    static constexpr Entry kWaves[] = {{"square", Wave::Square},
                                       {"saw", Wave::Saw},
                                       {"sine", Wave::Sine},
                                       {"noise", Wave::Noise},
                                       {"triangle", Wave::Triangle}};
    for (const Entry& e : kWaves)
        if (e.name == name) {
            out = e.wave;
            return true;
        }
    return false;
}

float Oscillator::NextRandom() {
    // xorshift32: the same file always renders the same sound
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits give 0 to just under 2 after the division, so the result lies in [-1, 1).
    return float(rng_ >> 8) / float(1 << 23) - 1.0f;
}

float Oscillator::Next(double frequency, float duty, int sampleRate) {
    double step = frequency / sampleRate;
    float out = 0;
    switch (wave_) {
    case Wave::Square:
        out = phase_ < duty ? 1.0f : -1.0f;
        break;
    case Wave::Saw:
        out = float(2 * phase_ - 1);
        break;
    case Wave::Sine:
        out = float(std::sin(2 * std::numbers::pi * phase_));
        break;
    case Wave::Triangle:
        out = float(4 * std::abs(phase_ - 0.5) - 1);
        break;
    case Wave::Noise:
        // At 440 Hz and 44100 samples a second this adds about 0.16, so a value lasts some 6
        // samples. The clock starts at 1, which makes the first call draw one.
        noiseClock_ += step * 16;
        while (noiseClock_ >= 1) {
            noiseClock_ -= 1;
            noise_ = NextRandom();
        }
        out = noise_;
        break;
    }
    phase_ += step;
    // Taking off the floor also handles steps longer than a whole period.
    phase_ -= std::floor(phase_);
    return out;
}

} // namespace tools
