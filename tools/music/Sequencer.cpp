/*
 * Mixes a parsed song into one buffer of exactly the song's length. RenderSong gives each note its
 * own oscillator, filter and noise seed, RenderNote adds the shaped samples to the shared mix, and
 * the volume is applied once all notes are in, since it depends on the peak of the whole.
 */
#include "tools/music/Sequencer.h"

#include "tools/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

// Level of a note held for `held` seconds, at `t` seconds after its start.
float Adsr(const Instrument& ins, double held, double t) {
    // A zero attack or decay skips its branch, so neither division can be by zero.
    auto level = [&](double u) -> double {
        if (u < ins.attack) return u / ins.attack;
        u -= ins.attack;
        if (u < ins.decay) return 1 - (1 - ins.sustain) * u / ins.decay;
        return ins.sustain;
    };
    if (t < held) return float(level(t));
    if (ins.release <= 0 || t >= held + ins.release) return 0;
    // The release fades from the level reached when the hold ended, so a note cut off during its
    // attack does not jump.
    return float(level(held) * (1 - (t - held) / ins.release));
}

void RenderNote(const Instrument& ins, const Note& note, int rate, int seed, std::vector<float>& mix) {
    Oscillator osc(ins.wave, uint32_t(seed));
    LowPass low;
    low.SetCutoff(ins.lowPass, rate);
    const double held = note.length * ins.gate;
    // A 0.25 s note with gate 0.9 and release 0.05 sounds for 0.275 s, which is 12128 samples at
    // 44100.
    const size_t count = size_t(std::ceil((held + ins.release) * rate));
    const size_t first = size_t(std::lround(note.start * rate));
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        double f = note.frequency * std::exp2(ins.slide * t);
        f *= 1 + ins.vibratoDepth * std::sin(2 * std::numbers::pi * ins.vibratoSpeed * t);
        float x = low.Process(osc.Next(std::clamp(f, 1.0, rate * 0.45), ins.duty, rate));
        mix[(first + i) % mix.size()] += x * Adsr(ins, held, t) * ins.volume;
    }
}

} // namespace

std::vector<float> RenderSong(const Song& song, int sampleRate) {
    std::vector<float> mix(size_t(std::lround(song.length * sampleRate)), 0.0f);
    if (mix.empty()) return mix;
    int seed = 1;
    for (const Track& track : song.tracks)
        for (const Note& note : track.notes) RenderNote(track.instrument, note, sampleRate, seed++, mix);
    float peak = 0;
    for (float x : mix) peak = std::max(peak, std::abs(x));
    // a mix that would clip is scaled down as a whole rather than distorted
    float gain = song.volume * (peak * song.volume > 0.95f ? 0.95f / (peak * song.volume) : 1.0f);
    for (float& x : mix) x *= gain;
    return mix;
}

} // namespace tools
