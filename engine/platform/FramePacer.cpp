/*
 * Keeps a deadline one period ahead and measures each frame from the end of the last; the first is
 * measured from construction.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period_(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60)), frameStart_(Clock::now()),
      deadline_(frameStart_ + std::chrono::duration_cast<Clock::duration>(period_)) {}

double FramePacer::EndFrame() {
    const auto period = std::chrono::duration_cast<Clock::duration>(period_);
    Clock::time_point now = Clock::now();
    if (now < deadline_) {
        std::this_thread::sleep_until(deadline_);
        // Stepping from the old deadline, not from now, keeps oversleeping from adding up.
        deadline_ += period;
    } else {
        // Late: the next frame gets a whole period from now, with no catch-up.
        ++lateFrames_;
        deadline_ = now + period;
    }
    // Read again so that the sleep counts towards the frame's length.
    now = Clock::now();
    lastFrameTime_ = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    return lastFrameTime_;
}

} // namespace engine
