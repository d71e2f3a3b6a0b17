#pragma once
// Decodes a RIFF WAVE file held in memory: PCM 8-bit (unsigned) or 16-bit (signed, little endian),
// mono or stereo. Anything else — other encodings, a header that disagrees with itself, a chunk
// that runs past the end of the file — is refused with a message saying which part is wrong.
// Never reads outside the given bytes, and allocates at most what the data chunk holds.
//
// Long sounds are not decoded whole: ReadWavLayout finds where their samples lie from the first
// bytes of the file, and WavStream (WavStream.h) reads them block by block as they play.
#include <cstdint>
#include <span>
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

// Where a file's samples are and how they are stored.
struct WavLayout {
    int channels = 1;
    int sampleRate = 44100;
    int bits = 16;          // 8 (unsigned) or 16 (signed)
    uint64_t dataStart = 0; // the first sample's byte in the file
    uint64_t frameCount = 0;

    int frameBytes() const { return channels * bits / 8; }
};

// Checks the header and finds the data chunk from `head`, the first bytes of a file of fileSize
// bytes; the samples themselves need not be in `head`. Fails, saying what is wrong, as DecodeWav
// does, and also when the chunks before the samples reach past `head` ("header goes on past …").
bool ReadWavLayout(std::string_view head, uint64_t fileSize, WavLayout& out, std::string& error);

// Converts `out.size()` samples stored as `bits`-bit values at `bytes` to 16-bit signed ones.
void ConvertWavSamples(const unsigned char* bytes, int bits, std::span<int16_t> out);

// On failure returns false, leaves out untouched and says what is wrong, e.g.
//   "data chunk claims 88200 bytes but only 1024 follow"
bool DecodeWav(std::string_view bytes, PcmData& out, std::string& error);

} // namespace engine
