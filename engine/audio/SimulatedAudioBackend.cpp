/*
 * Play resets a voice's slot and starts it from zero; each Advance then moves the active slots
 * that are neither paused nor finished.
 */
#include "engine/audio/SimulatedAudioBackend.h"

#include <cmath>

namespace engine {

void SimulatedAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    Voice& v = voices_[size_t(voice)];
    v = Voice{};
    v.length = clip.length();
    v.params = params;
    v.active = true;
    v.finished = v.length <= 0; // a silent stand-in ends at once, looping or not
}

void SimulatedAudioBackend::Advance(float dt) {
    for (Voice& v : voices_) {
        if (!v.active || v.paused || v.finished) continue;
        v.time += double(dt) * v.params.pitch;
        if (v.time < v.length) continue;
        if (v.params.loop) {
            // Keeps the overshoot: a 2 s loop reaching 2.25 s goes on from 0.25 s. Play already
            // finished voices of length 0.
            v.time = std::fmod(v.time, v.length);
        } else {
            v.time = v.length;
            v.finished = true;
        }
    }
}

} // namespace engine
