#pragma once
// Decodes a RIFF WAVE file held in memory: PCM 8-bit (unsigned) or 16-bit (signed, little endian),
// mono or stereo. Anything else — other encodings, a header that disagrees with itself, a chunk
// that runs past the end of the file — is refused with a message saying which part is wrong.
// Never reads outside the given bytes, and allocates at most what the data chunk holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PcmData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples; // interleaved frames, 16-bit signed whatever the file held

    size_t frameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    float lengthSeconds() const { return sampleRate > 0 ? float(double(frameCount()) / sampleRate) : 0.0f; }
};

// On failure returns false, leaves out untouched and says what is wrong, e.g.
//   "data chunk claims 88200 bytes but only 1024 follow"
bool DecodeWav(std::string_view bytes, PcmData& out, std::string& error);

} // namespace engine
