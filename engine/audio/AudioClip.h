#pragma once
// AudioClip: a sound, 16-bit PCM, mono or stereo, with its asset name. A short clip is decoded
// into memory when it loads; a long one (music) is streamed: only its layout is read at load, and
// the device backend reads its samples from the file block by block as it plays (ClipStream.h).
// Clips are made and owned by the clip cache (AudioClipCache.h) and live until it is cleared;
// everything else holds them by pointer or by name.
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AudioClip {
public:
    // Clips at least this long are streamed.
    static constexpr float kStreamedFromSeconds = 8;

    AudioClip(std::string name, PcmData pcm, bool loaded);
    // A streamed clip of the WAVE file at `path`, whose samples lie as `layout` says.
    AudioClip(std::string name, std::string path, const WavLayout& layout);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; } // samples per second
    size_t frameCount() const { return frameCount_; }
    float length() const { return length_; } // seconds at pitch 1
    // Interleaved frames; empty for a streamed clip.
    std::span<const int16_t> samples() const { return pcm_.samples; }
    // False for the silent stand-in of a clip that is missing or could not be read.
    bool loaded() const { return loaded_; }

    bool streamed() const { return !streamPath_.empty(); }
    const std::string& streamPath() const { return streamPath_; }
    const WavLayout& streamLayout() const { return layout_; }

    // The device backend's buffer for this clip (0: none, and always for a streamed clip), made
    // when the clip loads or when the device opens, whichever comes later.
    uint32_t deviceBuffer = 0;

private:
    std::string name_;
    PcmData pcm_;
    std::string streamPath_;
    WavLayout layout_;
    int channels_, frequency_;
    size_t frameCount_;
    float length_;
    bool loaded_;
};

} // namespace engine
