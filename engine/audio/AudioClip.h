#pragma once
// AudioClip: a decoded sound, 16-bit PCM, mono or stereo, with its asset name. Clips are made and
// owned by the clip cache (AudioClipCache.h) and live until it is cleared; everything else holds
// them by pointer or by name.
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, PcmData pcm, bool loaded);

    const std::string& name() const { return name_; }
    int channels() const { return pcm_.channels; }
    int frequency() const { return pcm_.sampleRate; } // samples per second
    size_t frameCount() const { return pcm_.frameCount(); }
    float length() const { return length_; }                          // seconds at pitch 1
    std::span<const int16_t> samples() const { return pcm_.samples; } // interleaved frames
    // False for the silent stand-in of a clip that is missing or could not be read.
    bool loaded() const { return loaded_; }

    // The device backend's buffer for this clip (0: none), made when the clip loads or when the
    // device opens, whichever comes later.
    uint32_t deviceBuffer = 0;

private:
    std::string name_;
    PcmData pcm_;
    float length_;
    bool loaded_;
};

} // namespace engine
