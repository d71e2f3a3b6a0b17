#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using engine::Connection;
using engine::Signal;

TEST(Signal, CallsInJoinOrderAndHonoursLeavingDuringEmission) {
    Signal<int> s;
    std::string calls;
    Connection a, b, c, late;
    bool first = true;
    a = s.Connect([&](int v) {
        calls += "a" + std::to_string(v);
        if (first) b.Disconnect();
        first = false;
    });
    b = s.Connect([&](int v) { calls += "b" + std::to_string(v); });
    c = s.Connect([&](int v) {
        calls += "c" + std::to_string(v);
        if (!late.connected())
            late = s.Connect([&](int w) { calls += "B" + std::to_string(w); }); // joins for the next emission
    });
    s.Emit(1);
    EXPECT_EQ(calls, "a1c1");
    calls.clear();
    s.Emit(2);
    EXPECT_EQ(calls, "a2c2B2");
    EXPECT_TRUE(c.connected());
    c.Disconnect();
    EXPECT_FALSE(c.connected());
    EXPECT_EQ(s.size(), 2u);
}

// The fault this pins down: a listener keyed by a raw pointer that never left was called after
// it was gone.
TEST(Signal, ListenerLeavesWhenItsConnectionGoes) {
    Signal<int> s;
    int calls = 0;
    {
        Connection scoped = s.Connect([&](int) { ++calls; });
        s.Emit(1);
    }
    s.Emit(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.size(), 0u);

    Connection moved = s.Connect([&](int) { ++calls; });
    Connection holder = std::move(moved); // the place moves with the connection
    s.Emit(3);
    EXPECT_EQ(calls, 2);
    holder = s.Connect([&](int) { calls += 10; }); // reassigning leaves the old place
    s.Emit(4);
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(s.size(), 1u);
}

TEST(Signal, ConnectionOutlivingItsSignalOrLeavingMidCallIsHarmless) {
    Connection survivor;
    {
        Signal<int> s;
        survivor = s.Connect([](int) {});
        EXPECT_TRUE(survivor.connected());
    }
    EXPECT_FALSE(survivor.connected());
    survivor.Disconnect(); // nothing left to leave

    // a listener that removes the signal's owner, and its own connection, while being called
    auto owner = std::make_unique<Signal<int>>();
    std::optional<Connection> self;
    int calls = 0;
    self = owner->Connect([&](int) {
        ++calls;
        self.reset();
        owner.reset();
    });
    owner->Emit(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(owner);
}

TEST(Signal, CopyStartsWithoutTheOriginalsListeners) {
    Signal<int> original;
    int calls = 0;
    Connection c = original.Connect([&](int) { ++calls; });
    Signal<int> copy = original;
    copy.Emit(1);
    EXPECT_EQ(calls, 0);
    original.Emit(1);
    EXPECT_EQ(calls, 1);
}
