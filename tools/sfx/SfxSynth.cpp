/*
 * Each sample is built in one pass of a loop: pitch first, then the oscillator, the low-pass and
 * high-pass filters, the envelope and the volume. The oscillator, the filters and the running
 * slide carry over between samples, so samples must be made in order from the first.
 */
#include "tools/sfx/SfxSynth.h"

#include "tools/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

float Envelope(const SfxParams& p, float t) {
    // The strict comparisons skip a stage of length 0, so nothing is divided by zero.
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.sustain) return 1 + p.punch * (1 - t / p.sustain);
    t -= p.sustain;
    if (t < p.decay) {
        float left = 1 - t / p.decay;
        return left * left; // a curved fall sounds softer than a straight one
    }
    return 0;
}

} // namespace

std::vector<float> RenderSfx(const SfxParams& p, int sampleRate) {
    std::vector<float> out(size_t(std::lround(p.length() * sampleRate)));
    Oscillator osc(p.wave, uint32_t(p.seed));
    LowPass low;
    HighPass high;
    high.SetCutoff(p.highPass, sampleRate);
    double octaves = 0; // the slide so far
    double slide = p.slide;
    const double dt = 1.0 / sampleRate;
    const double maxFrequency = sampleRate * 0.45;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i * dt);
        double f = p.frequency * std::exp2(octaves);
        if (p.pitchJumpAt > 0 && t >= p.pitchJumpAt) f *= p.pitchJump;
        f *= 1 + p.vibratoDepth * std::sin(2 * std::numbers::pi * p.vibratoSpeed * t);
        // At 44100 Hz the cap is 19845 Hz, below half the rate; minFrequency must not exceed it,
        // as std::clamp needs ordered bounds.
        f = std::clamp(f, double(p.minFrequency), maxFrequency);
        float duty = std::clamp(p.duty + p.dutySweep * t, 0.02f, 0.98f);
        if (p.lowPass > 0) low.SetCutoff(std::max(p.lowPass + p.lowPassSweep * t, 20.0f), sampleRate);
        float x = osc.Next(f, duty, sampleRate);
        x = high.Process(low.Process(x));
        out[i] = x * Envelope(p, t) * p.volume;
        slide += p.deltaSlide * dt;
        octaves += slide * dt;
    }
    return out;
}

} // namespace tools
