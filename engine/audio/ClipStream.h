#pragma once
// Private to engine/audio: a streamed clip playing on one voice. The device plays a short queue of
// blocks; as each one is played, the backend hands it back (BlockPlayed) and refills it with the
// next frames (FillBlock). A looping clip wraps to its first frame inside a block, so the loop has
// no gap; one that does not loop ends when its last frame is queued and played.
//
// No device calls happen here, so the refill and loop logic runs headless in tests. The stream
// remembers the first clip frame of every queued block to tell the playing position.
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavStream.h"

#include <array>
#include <cstdint>
#include <span>

namespace engine {

class ClipStream {
public:
    static constexpr int kQueuedBlocks = 4;

    // Frames per block of a clip: a quarter of a second, so the queue holds a second.
    static size_t BlockFrames(const AudioClip& clip);

    // Starts the clip from its first frame; false when its file cannot be opened.
    bool Start(const AudioClip& clip);
    void Stop();
    bool active() const { return file_.isOpen(); }

    // Fills `out` with the next frames (up to out.size() / channels), wrapping to the first frame
    // when looping, and queues the block; returns the frames in it: 0 when nothing is left (the
    // end of a clip that does not loop) or no block is free.
    size_t FillBlock(std::span<int16_t> out, bool loop);
    // The oldest queued block has been played.
    void BlockPlayed();
    int queuedBlocks() const { return queued_; }
    // Every frame has been queued (a clip that does not loop, or a file that broke off).
    bool exhausted() const { return exhausted_; }
    // The clip frame being played, `offset` frames into the oldest queued block.
    uint64_t Position(uint64_t offset) const;

private:
    WavStream file_;
    uint64_t frames_ = 0;
    std::array<uint64_t, kQueuedBlocks> starts_{}; // ring of the queued blocks' first frames
    int oldest_ = 0, queued_ = 0;
    bool exhausted_ = false;
};

} // namespace engine
