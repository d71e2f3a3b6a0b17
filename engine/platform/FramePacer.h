#pragma once
// Paces a window run at a steady rate with vertical sync off: after each frame it sleeps (never
// spins) until the next frame's deadline. A late frame moves the schedule on instead of
// catching up, so a stall is followed by ordinary frames, not a burst of short ones.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond = 60);

    // Call once at the end of every frame: sleeps until the next deadline and returns the real
    // length of the frame just ended (from the previous call's return to this one's), in seconds.
    double EndFrame();

    double framePeriod() const { return period_.count(); }
    // Real length of the last frame, in seconds (0 before the first).
    double lastFrameTime() const { return lastFrameTime_; }
    // Frames that ended after their deadline.
    int lateFrames() const { return lateFrames_; }

private:
    std::chrono::duration<double> period_;
    Clock::time_point frameStart_;
    Clock::time_point deadline_;
    double lastFrameTime_ = 0;
    int lateFrames_ = 0;
};

} // namespace engine
