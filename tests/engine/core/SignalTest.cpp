#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <string>

using engine::Signal;

TEST(Signal, CallsInJoinOrderAndHonoursLeavingDuringEmission) {
    Signal<int> s;
    std::string calls;
    int a, b, c;
    bool first = true;
    s.Add(&a, [&](int v) {
        calls += "a" + std::to_string(v);
        if (first) s.Remove(&b);
        first = false;
    });
    s.Add(&b, [&](int v) { calls += "b" + std::to_string(v); });
    s.Add(&c, [&](int v) {
        calls += "c" + std::to_string(v);
        if (!s.Has(&b))
            s.Add(&b, [&](int w) { calls += "B" + std::to_string(w); }); // joins for the next emission
    });
    s.Emit(1);
    EXPECT_EQ(calls, "a1c1");
    calls.clear();
    s.Emit(2);
    EXPECT_EQ(calls, "a2c2B2");
    EXPECT_TRUE(s.Has(&c));
    s.Remove(&c);
    EXPECT_FALSE(s.Has(&c));
}
