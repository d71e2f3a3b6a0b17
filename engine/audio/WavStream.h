#pragma once
// Reads the samples of a WAVE file block by block, as 16-bit frames, for a sound too long to be
// decoded whole (see ReadWavLayout). The file is opened when reading starts and stays open until
// Close; a file that breaks off early reads as ending there.
#include "engine/audio/WavDecoder.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavStream {
public:
    WavStream() = default;
    ~WavStream() { Close(); }
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Opens the file at its first frame; false when it cannot be opened.
    bool Open(const std::string& path, const WavLayout& layout);
    void Close();
    bool isOpen() const { return file_ != nullptr; }

    // Reads whole frames into `out` (out.size() / channels of them at most) from where the last
    // read ended; returns the frames read: fewer than asked at the end of the samples.
    size_t Read(std::span<int16_t> out);
    // Back to the first frame.
    void Rewind();
    uint64_t position() const { return position_; } // frames read since the first
    int channels() const { return layout_.channels; }

private:
    std::FILE* file_ = nullptr;
    WavLayout layout_;
    uint64_t position_ = 0;
    std::vector<unsigned char> raw_; // the bytes of a block as the file stores them
};

} // namespace engine
