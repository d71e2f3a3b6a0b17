/*
 * Feeds a long clip from its file to a voice in blocks and keeps count of those queued. FillBlock
 * reads the next frames and notes where they began; BlockPlayed drops the oldest, freeing a place.
 */
#include "engine/audio/ClipStream.h"

#include <algorithm>

namespace engine {

size_t ClipStream::BlockFrames(const AudioClip& clip) {
    // At 44100 frames per second a block is 11025 frames.
    return size_t(std::max(clip.frequency() / 4, 256));
}

bool ClipStream::Start(const AudioClip& clip) {
    Stop();
    if (!clip.streamed() || !file_.Open(clip.streamPath(), clip.streamLayout())) return false;
    frames_ = clip.frameCount();
    exhausted_ = frames_ == 0;
    return true;
}

void ClipStream::Stop() {
    file_.Close();
    oldest_ = queued_ = 0;
    exhausted_ = false;
}

size_t ClipStream::FillBlock(std::span<int16_t> out, bool loop) {
    if (!active() || exhausted_ || queued_ == kQueuedBlocks) return 0;
    // Noted before reading. When the last block ended exactly on the final frame this equals
    // frames_, which the remainder in Position turns into 0.
    uint64_t start = file_.position();
    size_t channels = size_t(file_.channels());
    size_t filled = 0, wanted = out.size() / channels;
    while (filled < wanted) {
        size_t got = file_.Read(out.subspan(filled * channels));
        filled += got;
        if (filled == wanted) break;
        // the end of the samples (or of a file that broke off): wrap, unless there is nothing to wrap to
        bool atEnd = file_.position() == frames_ || got == 0;
        if (!loop || !atEnd || file_.position() == 0) {
            exhausted_ = true;
            break;
        }
        file_.Rewind();
    }
    if (filled == 0) return 0;
    starts_[size_t((oldest_ + queued_) % kQueuedBlocks)] = start;
    ++queued_;
    return filled;
}

void ClipStream::BlockPlayed() {
    if (queued_ == 0) return;
    oldest_ = (oldest_ + 1) % kQueuedBlocks;
    --queued_;
}

// In a clip of 100000 frames, an offset of 7000 into a block begun at 95000 has wrapped to frame
// 2000.
uint64_t ClipStream::Position(uint64_t offset) const {
    if (frames_ == 0 || queued_ == 0) return 0;
    return (starts_[size_t(oldest_)] + offset) % frames_;
}

} // namespace engine
