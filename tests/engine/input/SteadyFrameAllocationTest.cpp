// Counts heap allocations in this test program with the benchmarks' counter.
#include "bench/AllocationCounter.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputFeed.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputSystem, ASteadyFrameAllocatesNothing) {
    World world;
    InputSystem& input = world.GetService<InputSystem>();
    ScriptedInputFeed feed(input);
    float sink = 0;
    auto frame = [&](int i) {
        // Even frames press and odd ones release, so the press edge of Fire1 and the release edge
        // of Right both occur inside the counted frames.
        bool on = i % 2 == 0;
        feed.SetKey(Key::Right, on);
        feed.SetButton("Fire1", on);
        feed.SetAxis("Vertical", on ? 0.5f : -0.25f);
        // The touch begins in frame 0 and is not ended, so later frames move the same touch by 1
        // in x.
        feed.Touch(0, i == 0 ? TouchPhase::Began : TouchPhase::Moved, float(i), 10);
        world.Step(1.0f / 60);
        sink += Input::GetAxis("Horizontal") + Input::GetAxisRaw("Vertical") +
                float(Input::GetButtonDown("Fire1")) + float(Input::GetKeyUp(Key::Right)) +
                Input::GetTouch(0).deltaPosition.x + float(Input::touchCount()) + Input::mousePosition().y;
    };
    for (int i = 0; i < 3; ++i) frame(i); // warm-up: the service and hooks are made on first use
    // The count starts here, after the warm-up, and covers the 60 frames from 3 to 62.
    bench::AllocationScope scope;
    for (int i = 3; i < 63; ++i) frame(i);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(sink, 0);
}
