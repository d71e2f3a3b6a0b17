#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

TEST(FramePacer, SleepsToSixtyFramesPerSecondWithoutSpinning) {
    FramePacer pacer(60);
    const int frames = 12;
    double wall0 = WallSeconds(), cpu0 = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
        double dt = pacer.EndFrame();
        EXPECT_GT(dt, 0.010) << "frame " << i;
    }
    double wall = WallSeconds() - wall0, cpu = CpuSeconds() - cpu0;
    // never early; a loaded machine may oversleep a little
    EXPECT_GT(wall, frames / 60.0 - 0.005);
    EXPECT_LT(wall, frames / 60.0 + 0.1);
    EXPECT_LT(cpu, 0.1 * wall) << "the pacer should sleep, not spin";
    EXPECT_LE(pacer.lateFrames(), 1) << "a busy test machine may oversleep once";
}

TEST(FramePacer, ALateFrameIsFollowedByAFullFrameNotABurst) {
    FramePacer pacer(60);
    pacer.EndFrame();
    std::this_thread::sleep_for(60ms); // a stall of several frames
    double late = pacer.EndFrame();
    EXPECT_GE(late, 0.060);
    EXPECT_EQ(pacer.lateFrames(), 1);
    // The frames after the stall keep their full length instead of hurrying to catch up.
    // Only the lower bound: on a loaded machine a sleep may overrun, never end early.
    for (int i = 0; i < 3; ++i) EXPECT_GT(pacer.EndFrame(), 0.014) << "frame " << i;
    EXPECT_GT(pacer.lastFrameTime(), 0.014);
}
