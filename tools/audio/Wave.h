#pragma once
// The wave shapes of the sound and music generators, and an oscillator that plays them.
#include <cstdint>
#include <string_view>

namespace tools {

enum class Wave { Square, Saw, Sine, Noise, Triangle };

// "square", "saw", "sine", "noise" or "triangle".
bool ParseWave(std::string_view name, Wave& out);
inline constexpr const char* kWaveNames = "square, saw, sine, noise or triangle";

class Oscillator {
public:
    explicit Oscillator(Wave wave, uint32_t seed = 1) : wave_(wave), rng_(seed ? seed : 1) {}

    // The next sample in [-1, 1] at the given frequency (Hz). duty is the square wave's high part
    // of each period (0–1). Noise holds each random value for 1/16 of a period, so its frequency
    // sets how bright it sounds: low for rumbles, high for hiss.
    float Next(double frequency, float duty, int sampleRate);
    void Restart() { phase_ = 0; }

private:
    float NextRandom();

    Wave wave_;
    double phase_ = 0; // 0–1 through the current period
    double noiseClock_ = 1;
    float noise_ = 0;
    uint32_t rng_;
};

} // namespace tools
