#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <cmath>
#include <string>

namespace engine {

namespace detail {

namespace {

// Frames are kept by size class, in steps of 64 bytes up to 4 KiB, and never given back: the pool
// holds as many frames of a class as once ran at the same time. Bigger frames use the heap.
// Sanitized builds always use the heap, so that a frame used after its end is still caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

struct FreeFrameNode {
    FreeFrameNode* next;
};

FreeFrameNode* g_freeFrames[kFrameClasses] = {};

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}

} // namespace

void* AllocateFrame(std::size_t size) {
    std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
    if (FreeFrameNode* f = g_freeFrames[c]) {
        g_freeFrames[c] = f->next;
        return f;
    }
    return ::operator new(c* kFrameStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrameNode*>(frame);
    f->next = g_freeFrames[c];
    g_freeFrames[c] = f;
}

} // namespace detail

namespace detail {
struct SequenceTask {
    SequenceScheduler* scheduler = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> leaf; // the innermost suspended coroutine, resumed when the wait is met
    Ref<Behaviour> owner;
    uint32_t epoch = 0;
    uint32_t generation = 0;
    bool finished = true;
    bool executing = false; // its code is on the stack: stopping is deferred to its next suspension
    bool stopRequested = false;
    SequenceWait wait;
    int frame = 0;          // frame of the suspension: frame waits resume on a later frame
    uint64_t fixedPass = 0; // fixed passes seen at the suspension
    double until = 0;
};
} // namespace detail

using detail::SequenceTask;

namespace {

constexpr double kTimeEpsilon = 1e-5; // frame times are float sums: 60 × 1/60 may fall just short of 1

bool OwnerHolds(const SequenceTask& t) {
    Behaviour* b = t.owner.get();
    return b && b->activationEpoch() == t.epoch;
}

std::string OwnerName(const SequenceTask& t) {
    Behaviour* b = t.owner.get();
    if (!b) return "a removed behaviour";
    // appended rather than prefixed: GCC 12 at -O3 warns falsely on "\"" + std::string
    std::string name(1, '"');
    name += b->gameObject().path();
    name += '"';
    return name;
}

void LogEscaped(const SequenceTask& t, const std::exception_ptr& ex) {
    try {
        std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        Log::Exception("sequence of " + OwnerName(t) + ": " + e.what());
    } catch (...) {
        Log::Exception("sequence of " + OwnerName(t) + ": unknown exception");
    }
}

} // namespace

// ---- Sequence -------------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& p = handle_.promise();
    p.task = parent.promise().task;
    p.continuation = parent;
    return handle_;
}

void Sequence::await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void Sequence::Suspend(Handle h, const SequenceWait& wait) {
    SequenceTask* task = h.promise().task;
    if (!task) {
        // only a sequence started with StartSequence (or awaited by one) is ever resumed
        Log::Error("a sequence waited without being started by StartSequence; it will not resume");
        return;
    }
    task->scheduler->Park(*task, h, wait);
}

// ---- SequenceHandle and Behaviour -----------------------------------------------------------

namespace {
SequenceScheduler* SchedulerOf(const Ref<Behaviour>& owner) {
    Behaviour* b = owner.get();
    return b ? b->world().FindService<SequenceScheduler>() : nullptr;
}
} // namespace

bool SequenceHandle::IsRunning() const {
    SequenceScheduler* s = SchedulerOf(owner_);
    return s && s->IsRunning(*this);
}

void SequenceHandle::Stop() const {
    if (SequenceScheduler* s = SchedulerOf(owner_)) s->Stop(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return world().GetService<SequenceScheduler>().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(const SequenceHandle& handle) {
    Behaviour* owner = handle.owner_.get();
    if (!owner) return; // already over with its owner
    if (owner != this) {
        Log::Error("StopSequence: the sequence belongs to \"" + owner->gameObject().path() +
                       "\", not to this behaviour; it keeps running",
                   &gameObject());
        return;
    }
    handle.Stop();
}

void Behaviour::StopAllSequences() {
    if (auto* s = world().FindService<SequenceScheduler>()) s->StopAll(*this);
}

// ---- SequenceScheduler ----------------------------------------------------------------------

SequenceScheduler::SequenceScheduler(World& world) : world_(world) {
    frameHook_ = world_.AddHook(Phase::Sequences, [this] { Pass(false); });
    fixedHook_ = world_.AddHook(Phase::AfterFixedStep, [this] { Pass(true); });
}

SequenceScheduler::~SequenceScheduler() {
    world_.RemoveHook(frameHook_);
    world_.RemoveHook(fixedHook_);
    for (uint32_t slot : active_) End(*tasks_[slot]);
}

SequenceHandle SequenceScheduler::Start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle h = std::exchange(sequence.handle_, {});
    if (!h) return {};
    Object& o = owner.gameObject();
    if (!o.activeInHierarchy() || o.staged()) {
        Log::Error("StartSequence on \"" + o.path() +
                       "\": the object is inactive, so the sequence does not start",
                   &o);
        h.destroy();
        return {};
    }
    if (free_.empty()) {
        free_.reserve(tasks_.size() + 1);
        free_.push_back(uint32_t(tasks_.size()));
        tasks_.push_back(std::make_unique<SequenceTask>());
        active_.reserve(tasks_.size());
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    SequenceTask& t = *tasks_[slot];
    t.scheduler = this;
    t.root = h;
    t.leaf = h;
    t.owner.Reset(&owner);
    t.epoch = owner.activationEpoch();
    ++t.generation;
    t.finished = false;
    t.executing = false;
    t.stopRequested = false;
    h.promise().task = &t;
    active_.push_back(slot); // appended: a sequence started during a pass waits for the next one
    SequenceHandle handle;
    handle.owner_ = Ref<Behaviour>(owner);
    handle.slot_ = slot;
    handle.generation_ = t.generation;
    Resume(t, h);
    return handle;
}

void SequenceScheduler::Park(SequenceTask& t, std::coroutine_handle<> leaf, const SequenceWait& wait) {
    const Clock& clock = world_.clock();
    t.leaf = leaf;
    t.wait = wait;
    t.frame = clock.frameCount;
    t.fixedPass = fixedPasses_;
    double seconds = wait.seconds;
    if (!std::isfinite(seconds)) {
        Behaviour* b = t.owner.get();
        Log::Error("sequence of " + OwnerName(t) + ": a wait of " + std::to_string(seconds) +
                       " seconds is not a finite number; it resumes on the next frame",
                   b ? &b->gameObject() : nullptr);
        seconds = 0;
    }
    if (wait.kind == SequenceWait::Kind::GameSeconds) t.until = double(clock.time) + seconds;
    if (wait.kind == SequenceWait::Kind::RealSeconds) t.until = clock.realtimeSinceStartup + seconds;
}

// Runs the sequence's code until its next suspension, then ends it if it finished, threw, was asked
// to stop or lost its owner meanwhile.
void SequenceScheduler::Resume(SequenceTask& t, std::coroutine_handle<> h) {
    t.executing = true;
    h.resume();
    t.executing = false;
    if (t.root.done()) {
        if (t.root.promise().exception) LogEscaped(t, t.root.promise().exception);
        End(t);
    } else if (t.stopRequested || !OwnerHolds(t)) {
        End(t);
    }
}

// Destroys the frame (and with it any nested sequence it awaits); the slot is reused after the pass.
void SequenceScheduler::End(SequenceTask& t) {
    if (t.finished) return;
    t.finished = true;
    anyEnded_ = true;
    Sequence::Handle root = std::exchange(t.root, {});
    t.leaf = {};
    t.owner.Reset();
    t.wait.tween = {};
    root.destroy();
}

bool SequenceScheduler::Ready(SequenceTask& t, bool fixedStep) {
    using Kind = SequenceWait::Kind;
    if (fixedStep) return t.wait.kind == Kind::NextFixedStep && t.fixedPass < fixedPasses_;
    const Clock& clock = world_.clock();
    if (t.wait.kind == Kind::NextFixedStep || t.frame >= clock.frameCount) return false;
    switch (t.wait.kind) {
    case Kind::NextFrame:
        return true;
    case Kind::GameSeconds:
        return double(clock.time) + kTimeEpsilon >= t.until;
    case Kind::RealSeconds:
        return clock.realtimeSinceStartup + kTimeEpsilon >= t.until;
    case Kind::Until:
        return t.wait.until(t.wait.context);
    case Kind::Tween:
        return !t.wait.tween.IsActive();
    case Kind::NextFixedStep:
        break;
    }
    return false;
}

void SequenceScheduler::Pass(bool fixedStep) {
    if (fixedStep) ++fixedPasses_;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceTask& t = *tasks_[active_[i]];
        if (t.finished) continue;
        // the fixed pass only looks at fixed-step waits; the frame pass checks owners of the others
        if (fixedStep && t.wait.kind != SequenceWait::Kind::NextFixedStep) continue;
        if (!OwnerHolds(t)) {
            End(t);
            continue;
        }
        bool ready = false;
        t.executing = true; // a WaitUntil predicate is the sequence's own code, living in its frame
        try {
            ready = Ready(t, fixedStep);
        } catch (...) {
            LogEscaped(t, std::current_exception());
            t.stopRequested = true;
        }
        t.executing = false;
        if (t.stopRequested || !OwnerHolds(t)) {
            End(t);
            continue;
        }
        if (ready) Resume(t, t.leaf);
    }
    Compact();
}

void SequenceScheduler::Compact() {
    if (!anyEnded_) return;
    anyEnded_ = false;
    size_t kept = 0;
    for (uint32_t slot : active_) {
        if (tasks_[slot]->finished)
            free_.push_back(slot); // reserved to the pool size: no allocation
        else
            active_[kept++] = slot;
    }
    active_.resize(kept);
}

SequenceTask* SequenceScheduler::Find(const SequenceHandle& h) const {
    if (h.slot_ >= tasks_.size()) return nullptr;
    SequenceTask& t = *tasks_[h.slot_];
    return t.generation == h.generation_ && !t.finished ? &t : nullptr;
}

void SequenceScheduler::Stop(const SequenceHandle& h) {
    SequenceTask* t = Find(h);
    if (!t) return;
    if (t->executing)
        t->stopRequested = true;
    else
        End(*t);
}

void SequenceScheduler::StopAll(const Behaviour& owner) {
    for (uint32_t slot : active_) {
        SequenceTask& t = *tasks_[slot];
        if (t.finished || t.owner.get() != &owner) continue;
        if (t.executing)
            t.stopRequested = true;
        else
            End(t);
    }
}

bool SequenceScheduler::IsRunning(const SequenceHandle& h) const {
    SequenceTask* t = Find(h);
    return t && !t->stopRequested && OwnerHolds(*t);
}

int SequenceScheduler::runningCount() const {
    int n = 0;
    for (uint32_t slot : active_)
        if (!tasks_[slot]->finished) ++n;
    return n;
}

} // namespace engine
