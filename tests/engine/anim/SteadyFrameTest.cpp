// Counts heap allocations in this test program, to hold the animators to allocating nothing once
// they are running.
#include "AnimTestScene.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
// std::stable_sort (clip events) takes its buffer from the nothrow form and frees it with the
// plain delete: both must be ours, or the sanitizers see new paired with free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;
using SteadyFrameTest = animtest::AnimScene;

TEST_F(SteadyFrameTest, RunningAnimatorsAllocateNothing) {
    // every kind of track, a blended second layer, events and transitions back and forth
    AddAnimator("Busy");
    Object& runner = world.CreateObject("runner");
    world.CreateObject("body", &runner).AddComponent<animtest::SpriteRenderer>();
    Animator& hero = runner.AddComponent<Animator>();
    hero.SetController("Hero");
    this->hero->calls.reserve(1000); // the recorder's own list must not count
    Frames(20, 0.05f);               // the first frames bind and size everything
    const long before = g_allocations.load();
    for (int i = 0; i < 60; ++i) {
        hero.SetFloat("Velocity", (i / 10) % 2 ? 1.0f : 0.0f);
        world.Step(0.05f);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_FALSE(this->hero->calls.empty()); // events did fire while counting
}
