/*
 * Open keeps the file and its layout, and each Read converts the next block and moves position_ on
 * by the frames it got.
 */
#include "engine/audio/WavStream.h"

#include <algorithm>

namespace engine {

bool WavStream::Open(const std::string& path, const WavLayout& layout) {
    Close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    layout_ = layout;
    // Needs the new layout_, as it seeks to dataStart.
    Rewind();
    return true;
}

void WavStream::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
}

void WavStream::Rewind() {
    position_ = 0;
    if (file_) std::fseek(file_, long(layout_.dataStart), SEEK_SET);
}

size_t WavStream::Read(std::span<int16_t> out) {
    if (!file_) return 0;
    // position_ never passes frameCount, so chunks after the samples are not read as sound.
    uint64_t want = std::min<uint64_t>(out.size() / size_t(layout_.channels), layout_.frameCount - position_);
    size_t bytes = size_t(want) * size_t(layout_.frameBytes());
    if (raw_.size() < bytes) raw_.resize(bytes); // once, to the size of the first block
    // The division drops a frame cut short: 10 bytes of 4-byte frames give 2.
    size_t frames = std::fread(raw_.data(), 1, bytes, file_) / size_t(layout_.frameBytes());
    ConvertWavSamples(raw_.data(), layout_.bits, out.first(frames * size_t(layout_.channels)));
    position_ += frames;
    return frames;
}

} // namespace engine
