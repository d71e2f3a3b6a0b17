#pragma once
// Timed sequences: C++20 coroutines owned by a Behaviour, written the way game scripts read.
//
//     Sequence Door::Open() {
//         co_await Tweens::MoveY(gameObject(), 3, 0.5f);
//         co_await WaitSeconds(2);
//         co_await Close(); // another sequence, run inline to its end
//     }
//     ... StartSequence(Open());
//
// A Sequence starts lazily: StartSequence runs it at once up to its first suspension, then the
// world's SequenceScheduler resumes it (Phase::Sequences for frame waits, Phase::AfterFixedStep for
// NextFixedStep). Every wait resumes on a later pass than the one it was made in, so a zero or negative
// WaitSeconds, like NextFrame, resumes on the next frame.
//
// Ownership: a sequence stops (its frame destroyed, never resumed) when its owner is removed or the
// owner's object leaves the active hierarchy; it keeps running while the owner is merely switched off.
// An exception escaping a sequence is logged as an exception line naming the owner's object and ends
// that sequence only. A coroutine lambda must outlive its sequence: prefer member functions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SequenceTask; // one running sequence in the scheduler
} // namespace detail

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { NextFrame, NextFixedStep, GameSeconds, RealSeconds, Until, Tween };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    bool (*until)(void*) = nullptr; // the predicate of WaitUntil, called with `context`
    void* context = nullptr;
    TweenHandle tween;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // co_await on a sequence runs it inline, inside the awaiting one, until it ends; an exception
    // escaping it comes out of the co_await.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

    // Called by the awaitables below: parks the suspended coroutine `h` until `wait` is met.
    static void Suspend(Handle h, const SequenceWait& wait);

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_{};
};

namespace detail {
// Coroutine frames come from free lists by size (see Sequence.cpp): a game in its steady state
// starts and ends sequences without touching the heap.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
} // namespace detail

struct Sequence::promise_type {
    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }

    detail::SequenceTask* task = nullptr; // the started sequence this frame runs for
    std::coroutine_handle<> continuation; // the sequence awaiting this one, if nested
    std::exception_ptr exception;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
};

// An awaitable for one kind of wait.
struct SequenceWaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { Sequence::Suspend(h, wait); }
    void await_resume() const noexcept {}
};

namespace detail {
inline SequenceWaitAwaiter MakeWait(SequenceWait::Kind kind, double seconds = 0) {
    SequenceWaitAwaiter a;
    a.wait.kind = kind;
    a.wait.seconds = seconds;
    return a;
}
} // namespace detail

// Game time (Time::time): a time scale of 0 holds it.
inline SequenceWaitAwaiter WaitSeconds(float seconds) {
    return detail::MakeWait(SequenceWait::Kind::GameSeconds, seconds);
}
// Real time (Clock::realtimeSinceStartup): runs through a paused game.
inline SequenceWaitAwaiter WaitRealSeconds(float seconds) {
    return detail::MakeWait(SequenceWait::Kind::RealSeconds, seconds);
}
inline SequenceWaitAwaiter NextFrame() {
    return detail::MakeWait(SequenceWait::Kind::NextFrame);
}
// The end of the next fixed step (after physics); from a FixedUpdate, the end of the current one.
inline SequenceWaitAwaiter NextFixedStep() {
    return detail::MakeWait(SequenceWait::Kind::NextFixedStep);
}

// Checked once a frame from the next frame on; the predicate lives in the awaiting frame.
template <class Pred> struct WaitUntilAwaiter {
    Pred pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        SequenceWait w;
        w.kind = SequenceWait::Kind::Until;
        w.until = [](void* p) { return bool((*static_cast<Pred*>(p))()); };
        w.context = &pred;
        Sequence::Suspend(h, w);
    }
    void await_resume() const noexcept {}
};
// GCC 12 destroys a co_await operand's temporaries once too often, so a predicate that owns
// something (a lambda capturing a string or a shared_ptr by value) would be freed twice: capture
// by reference, or pointers and plain values, instead.
template <class Pred> WaitUntilAwaiter<Pred> WaitUntil(Pred pred) {
    static_assert(std::is_trivially_destructible_v<Pred>,
                  "WaitUntil: the predicate must own nothing (capture by reference or plain values)");
    return {std::move(pred)};
}

// co_await on a tween waits until it completes or is killed (at once if it is not running).
struct TweenAwaiter {
    TweenHandle tween;
    bool await_ready() const { return !tween.IsActive(); }
    void await_suspend(Sequence::Handle h) const {
        SequenceWait w;
        w.kind = SequenceWait::Kind::Tween;
        w.tween = tween;
        Sequence::Suspend(h, w);
    }
    void await_resume() const noexcept {}
};
inline TweenAwaiter operator co_await(const TweenHandle& tween) {
    return {tween};
}

// A weak handle to a started sequence.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const;
    void Stop() const;

private:
    friend class SequenceScheduler;
    friend class Behaviour;
    Ref<Behaviour> owner_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Runs the sequences of one world. Task records are pooled, so a steady frame with running sequences
// allocates nothing; coroutine frames are allocated when a sequence is made.
class SequenceScheduler : public Service {
public:
    explicit SequenceScheduler(World& world);
    // Destroys the frames of the sequences still running.
    ~SequenceScheduler() override;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    // A sequence stopping itself, or one stopped while it is executing, ends at its next suspension.
    void Stop(const SequenceHandle& handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const SequenceHandle& handle) const;
    int runningCount() const;

    // Used by Sequence::Suspend.
    void Park(detail::SequenceTask& task, std::coroutine_handle<> leaf, const SequenceWait& wait);

private:
    detail::SequenceTask* Find(const SequenceHandle& handle) const;
    void Pass(bool fixedStep);
    bool Ready(detail::SequenceTask& task, bool fixedStep);
    void Resume(detail::SequenceTask& task, std::coroutine_handle<> h);
    void End(detail::SequenceTask& task);
    void Compact();

    World& world_;
    int frameHook_ = 0, fixedHook_ = 0;
    uint64_t fixedPasses_ = 0;
    bool anyEnded_ = false;                                    // some slot in active_ waits to be freed
    std::vector<std::unique_ptr<detail::SequenceTask>> tasks_; // the pool; records stay in place
    std::vector<uint32_t> active_;                             // started slots, in start order
    std::vector<uint32_t> free_;
};

} // namespace engine
