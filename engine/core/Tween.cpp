/*
 * Drives floats, positions and scales from a start to an end over time. Start fills a pooled
 * Record; Advance, hooked to Phase::Tweens, steps the running ones, which read their start value
 * in Begin, write through Apply and end in Complete. A handle holds a scheduler serial, a slot and
 * a generation instead of a pointer, and FromHandle and Find turn these back into a record, or
 * into null once the scheduler is gone or the slot is reused. An ended record stays in active_
 * until the next pass returns its slot to the free ring.
 */
#include "engine/core/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

namespace engine {

// State of one pooled tween. A fresh record starts out Killed, so it cannot read as running before
// Start has filled it.
struct TweenScheduler::Record {
    enum class State : uint8_t { Running, Complete, Killed };
    State state = State::Killed;
    uint32_t generation = 0;
    Kind kind = Kind::Value;
    // Kept apart from target, because a Ref whose object was removed reads as null just like one
    // that was never set. Step needs the difference to end the first and go on with a value tween.
    bool hasTarget = false;
    // Set once the delay is over and the start value has been read.
    bool begun = false;
    bool unscaled = false;
    Ease ease = Ease::OutQuad;
    LoopMode loopMode = LoopMode::Restart;
    int loops = 1;
    // Whole loops already taken out of elapsed; an odd count means a yoyo tween is on its way
    // back.
    int loopsDone = 0;
    int vibrato = 10;
    float elasticity = 1;
    Ref<Object> target;
    Vec3 from{}, to{}; // value tweens use x
    // elapsed includes the delay, so the time within the loop is elapsed - delay.
    float duration = 0, delay = 0, elapsed = 0;
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
};

namespace {

// Live schedulers by serial, so that a handle outliving its world reads as inactive.
struct Registered {
    uint32_t serial;
    TweenScheduler* scheduler;
};
std::vector<Registered>& Registry() {
    static std::vector<Registered> list;
    return list;
}
// Starts at 1 because 0 is the serial of a default-made handle, which FromHandle turns away.
uint32_t g_nextSerial = 1;

// The end value exactly at e == 1, so a finished tween lands on its target.
float Mix(float a, float b, float e) {
    return e == 1 ? b : a + (b - a) * e;
}
Vec3 Mix(Vec3 a, Vec3 b, float e) {
    return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}

// Swings `vibrato` half-waves with a linearly falling amplitude; zero at both ends. Swings against
// the kick are scaled by elasticity.
float PunchWave(float e, int vibrato, float elasticity) {
    // With vibrato 2 and elasticity 0.5, e = 0.25 gives sin(pi/2) * 0.75 = 0.75 along the kick,
    // and e = 0.75 gives -1 * 0.5 * 0.25 = -0.125 against it.
    float s = std::sin(std::numbers::pi_v<float> * float(vibrato) * e);
    if (s < 0) s *= elasticity;
    return s * (1 - e);
}

std::string Describe(const Ref<Object>& target, bool hasTarget) {
    if (!hasTarget) return "value tween";
    Object* o = target.get();
    return "tween on \"" + (o ? o->path() : std::string("(removed)")) + "\"";
}

} // namespace

TweenScheduler::TweenScheduler(World& world) : world_(world), serial_(g_nextSerial++) {
    Registry().push_back({serial_, this});
    // The hook captures this, so the destructor has to take it off the world before the scheduler
    // goes.
    hook_ = world_.AddHook(Phase::Tweens, [this] { Advance(); });
    Grow();
}

TweenScheduler::~TweenScheduler() {
    world_.RemoveHook(hook_);
    std::erase_if(Registry(), [this](const Registered& r) { return r.scheduler == this; });
}

TweenScheduler* TweenScheduler::FromHandle(const TweenHandle& h) {
    if (h.scheduler_ == 0) return nullptr;
    for (auto& r : Registry())
        if (r.serial == h.scheduler_) return r.scheduler;
    return nullptr;
}

// Slot 70 is record 6 of block 1, with 64 records to a block.
TweenScheduler::Record& TweenScheduler::At(uint32_t slot) const {
    return blocks_[slot / kBlock][slot % kBlock];
}

TweenScheduler::Record* TweenScheduler::Find(const TweenHandle& h) {
    // Rejects slots beyond the pool before At indexes the blocks.
    if (h.slot_ >= blocks_.size() * kBlock) return nullptr;
    Record& r = At(h.slot_);
    // Start raises the generation each time it takes a slot, so a handle to the slot's earlier
    // tween no longer matches.
    return r.generation == h.generation_ ? &r : nullptr;
}

// Adds one block and rebuilds the ring around the new total. Existing records do not move, so a
// Record& held by a running pass stays valid.
void TweenScheduler::Grow() {
    uint32_t first = uint32_t(blocks_.size() * kBlock);
    blocks_.push_back(std::make_unique<Record[]>(kBlock));
    std::vector<uint32_t> ring(first + kBlock);
    // Unrolls the waiting slots to the front in their old order, as the modulus changes with the
    // ring's size. On the first call freeCount_ is 0 and the empty ring is not touched.
    for (size_t i = 0; i < freeCount_; ++i) ring[i] = freeRing_[(freeHead_ + i) % freeRing_.size()];
    for (uint32_t i = 0; i < kBlock; ++i) ring[freeCount_ + i] = first + i;
    freeRing_ = std::move(ring);
    freeHead_ = 0;
    freeCount_ += kBlock;
    // A slot is listed in active_ at most once, so room for the whole pool means push_back in
    // Start does not allocate.
    active_.reserve(freeRing_.size());
}

uint32_t TweenScheduler::TakeSlot() {
    if (freeCount_ == 0) Grow();
    uint32_t slot = freeRing_[freeHead_];
    freeHead_ = (freeHead_ + 1) % freeRing_.size();
    --freeCount_;
    return slot;
}

TweenHandle TweenScheduler::Start(TweenDef def) {
    if (!std::isfinite(def.duration)) {
        Log::Error(Describe(Ref<Object>(def.target), def.target != nullptr) +
                       ": duration is not a finite number; the end value is applied at once",
                   def.target);
        def.duration = 0;
    }
    uint32_t slot = TakeSlot();
    Record& r = At(slot);
    // From here on handles to the slot's previous tween are stale, and its outcome can no longer
    // be read.
    ++r.generation;
    r.state = Record::State::Running;
    r.kind = def.kind;
    r.hasTarget = def.target != nullptr;
    r.target.Reset(def.target);
    r.begun = false;
    r.unscaled = false;
    r.ease = Ease::OutQuad;
    r.loopMode = LoopMode::Restart;
    r.loops = 1;
    r.loopsDone = 0;
    // At least one half-wave; zero or negative counts become 1.
    r.vibrato = std::max(1, def.vibrato);
    r.elasticity = Clamp01(def.elasticity);
    r.to = def.to;
    r.duration = std::max(0.0f, def.duration);
    r.delay = 0;
    r.elapsed = 0;
    r.get = std::move(def.get);
    r.set = std::move(def.set);
    r.onComplete = nullptr;
    active_.push_back(slot); // finished records leave the list (and return to the pool) in the next pass
    // Completes before the caller has the handle, so no callback can be set yet. A later
    // OnComplete on the returned handle finds the Complete state and calls back at once.
    if (r.duration == 0) Complete(r);
    return TweenHandle(serial_, slot, r.generation);
}

// Reads the start value as late as possible, so a delayed tween starts from where its target is by
// then. Kinds other than Value need a live target, which Step and Kill check beforehand.
void TweenScheduler::Begin(Record& r) {
    r.begun = true;
    Object* o = r.target.get();
    switch (r.kind) {
    case Kind::Move:
        r.from = o->transform().position();
        break;
    case Kind::MoveY:
        r.from = o->transform().position();
        break;
    case Kind::LocalMove:
        r.from = o->transform().localPosition();
        break;
    case Kind::Scale:
    case Kind::Punch:
        r.from = o->transform().localScale();
        break;
    case Kind::Value:
        r.from.x = r.get ? r.get() : 0.0f;
        break;
    }
}

void TweenScheduler::Apply(Record& r, float e) {
    Object* o = r.target.get();
    switch (r.kind) {
    case Kind::Move:
        o->transform().SetPosition(Mix(r.from, r.to, e));
        break;
    case Kind::LocalMove:
        o->transform().SetLocalPosition(Mix(r.from, r.to, e));
        break;
    case Kind::MoveY: {
        // Reads the position afresh and replaces y alone, so x and z set by others since the last
        // frame survive.
        Vec3 p = o->transform().position();
        p.y = Mix(r.from.y, r.to.y, e);
        o->transform().SetPosition(p);
        break;
    }
    case Kind::Scale:
        o->transform().SetLocalScale(Mix(r.from, r.to, e));
        break;
    case Kind::Punch:
        // For a punch, to is an offset from the start scale and not an end value. The wave is zero
        // at e = 0 and e = 1, so the scale ends at from.
        o->transform().SetLocalScale(r.from + r.to * PunchWave(e, r.vibrato, r.elasticity));
        break;
    case Kind::Value:
        if (r.set) r.set(Mix(r.from.x, r.to.x, e));
        break;
    }
}

// Applies the end value (the start value after an odd number of yoyo loops), then the callback.
void TweenScheduler::Complete(Record& r) {
    // A tween completed during its delay, or one of zero duration, has not read its start value
    // yet. A punch and a yoyo that ends backwards both need it.
    if (!r.begun) Begin(r);
    // Two yoyo loops end at the start value, three at the end value. An endless tween (loops -1)
    // that is killed with complete takes the end value.
    bool backwards = r.loopMode == LoopMode::Yoyo && r.loops > 0 && (r.loops - 1) % 2 == 1;
    Apply(r, backwards ? 0.0f : 1.0f);
    // Set before the callback, so that inside it the handle already reads as complete and Kill
    // does nothing.
    r.state = Record::State::Complete;
    if (r.onComplete) r.onComplete();
}

// Advances one running tween by dt; false when its target is gone.
bool TweenScheduler::Step(Record& r, float dt) {
    if (r.hasTarget && !r.target) return false;
    r.elapsed += dt;
    float local = r.elapsed - r.delay;
    if (local < 0) return true;
    if (!r.begun) Begin(r);
    // Goes in while at least one more loop is to come; the last loop falls through to Complete.
    // The check for a positive duration guards the division.
    if (local >= r.duration && r.duration > 0 && (r.loops < 0 || r.loopsDone + 1 < r.loops)) {
        int skip = int(local / r.duration);
        // Stops the skip at the last loop. With duration 1, 3 loops and local 2.5, skip is 2 and
        // local becomes 0.5 in the third loop. With local 5, skip is still 2, local stays at 3 and
        // the tween completes.
        if (r.loops > 0) skip = std::min(skip, r.loops - 1 - r.loopsDone);
        r.loopsDone += skip;
        r.elapsed -= float(skip) * r.duration;
        local -= float(skip) * r.duration;
    }
    if (local >= r.duration) {
        Complete(r);
        return true;
    }
    float p = local / r.duration;
    // Mirrors progress before the ease is applied, so the way back retraces the same curve: p =
    // 0.25 is evaluated as 0.75.
    if (r.loopMode == LoopMode::Yoyo && r.loopsDone % 2 == 1) p = 1 - p;
    Apply(r, Evaluate(r.ease, p));
    return true;
}

void TweenScheduler::Advance() {
    const Clock& clock = world_.clock();
    // tweens started by callbacks during this pass are appended and wait for the next frame
    size_t n = active_.size();
    // Goes by index because a callback that starts a tween may make active_ grow and move its
    // storage.
    for (size_t i = 0; i < n; ++i) {
        Record& r = At(active_[i]);
        // Skips tweens that ended since the last pass, such as one of zero duration or one killed
        // by an earlier callback in this pass.
        if (r.state != Record::State::Running) continue;
        try {
            // a removed target ends the tween silently
            if (!Step(r, r.unscaled ? clock.unscaledDeltaTime : clock.deltaTime))
                r.state = Record::State::Killed;
        } catch (const std::exception& e) {
            // A getter, setter or callback that throws ends its own tween and leaves the others
            // running.
            r.state = Record::State::Killed;
            Log::Exception(Describe(r.target, r.hasTarget) + ": " + e.what());
        } catch (...) {
            r.state = Record::State::Killed;
            Log::Exception(Describe(r.target, r.hasTarget) + ": unknown exception");
        }
    }
    // Closes the gaps in place and keeps the start order. This walk also covers tweens appended
    // during the pass.
    size_t kept = 0;
    for (uint32_t slot : active_) {
        Record& r = At(slot);
        if (r.state == Record::State::Running) {
            active_[kept++] = slot;
            continue;
        }
        // the record keeps its state and generation so that handles can still read the outcome
        r.target.Reset();
        // Drops the callbacks now, so that whatever they captured is not held until the slot is
        // reused.
        r.get = nullptr;
        r.set = nullptr;
        r.onComplete = nullptr;
        // Appends at the tail of the ring. It has one place for each slot in the pool, so it
        // cannot overflow.
        freeRing_[(freeHead_ + freeCount_) % freeRing_.size()] = slot;
        ++freeCount_;
    }
    active_.resize(kept);
}

// Marks the records and leaves active_ alone, so it may be called from a callback in the middle of
// a pass. activeCount counts the killed ones until the next pass clears them.
void TweenScheduler::KillAll() {
    for (uint32_t slot : active_) {
        Record& r = At(slot);
        if (r.state == Record::State::Running) r.state = Record::State::Killed;
    }
}

// ---- handle ---------------------------------------------------------------------------------

TweenScheduler::Record* TweenScheduler::Running(const TweenHandle& h) {
    TweenScheduler* s = FromHandle(h);
    Record* r = s ? s->Find(h) : nullptr;
    return r && r->state == Record::State::Running ? r : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* r = TweenScheduler::Running(*this)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* r = TweenScheduler::Running(*this))
        r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* r = TweenScheduler::Running(*this)) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopMode mode) {
    if (auto* r = TweenScheduler::Running(*this)) {
        // Negative counts become -1 (endless) and 0 becomes 1.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    TweenScheduler* s = TweenScheduler::FromHandle(*this);
    // Uses Find and not Running, since a tween that is already complete still has to be found. An
    // empty callback is ignored and does not clear one set earlier.
    TweenScheduler::Record* r = s ? s->Find(*this) : nullptr;
    if (!r || !callback) return *this;
    if (r->state == TweenScheduler::Record::State::Running)
        r->onComplete = std::move(callback);
    else if (r->state == TweenScheduler::Record::State::Complete)
        callback();
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto* r = TweenScheduler::Running(*this);
    if (!r) return;
    // A tween whose target was removed cannot apply its end value, so it is just killed, without a
    // callback.
    if (complete && (!r->hasTarget || r->target)) {
        TweenScheduler::FromHandle(*this)->Complete(*r);
        return;
    }
    r->state = TweenScheduler::Record::State::Killed;
}

bool TweenHandle::IsActive() const {
    return TweenScheduler::Running(*this) != nullptr;
}

bool TweenHandle::IsComplete() const {
    TweenScheduler* s = TweenScheduler::FromHandle(*this);
    TweenScheduler::Record* r = s ? s->Find(*this) : nullptr;
    return r && r->state == TweenScheduler::Record::State::Complete;
}

// ---- factories ------------------------------------------------------------------------------

namespace Tweens {
namespace {
TweenHandle OnObject(TweenScheduler::Kind kind, Object& target, Vec3 to, float duration) {
    TweenScheduler::TweenDef def;
    def.kind = kind;
    def.target = &target;
    def.to = to;
    def.duration = duration;
    // Runs in the target's own world, whichever world is current.
    return target.world().GetService<TweenScheduler>().Start(std::move(def));
}
} // namespace

TweenHandle Move(Object& target, Vec3 to, float duration) {
    return OnObject(TweenScheduler::Kind::Move, target, to, duration);
}
TweenHandle LocalMove(Object& target, Vec3 to, float duration) {
    return OnObject(TweenScheduler::Kind::LocalMove, target, to, duration);
}
TweenHandle MoveY(Object& target, float y, float duration) {
    // Apply reads y alone for this kind, so the zeros for x and z are never written to the target.
    return OnObject(TweenScheduler::Kind::MoveY, target, {0, y, 0}, duration);
}
TweenHandle Scale(Object& target, Vec3 to, float duration) {
    return OnObject(TweenScheduler::Kind::Scale, target, to, duration);
}

TweenHandle PunchScale(Object& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenScheduler::TweenDef def;
    def.kind = TweenScheduler::Kind::Punch;
    def.target = &target;
    def.to = punch;
    def.duration = duration;
    def.vibrato = vibrato;
    def.elasticity = elasticity;
    return target.world().GetService<TweenScheduler>().Start(std::move(def));
}

TweenHandle Value(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // There is no target to take a world from, so the current one is used. Without one the
    // returned handle is inactive, and chained setters on it do nothing.
    World* world = World::Current();
    if (!world) {
        Log::Error("Tweens::Value: there is no world to run the tween in");
        return {};
    }
    TweenScheduler::TweenDef def;
    def.kind = TweenScheduler::Kind::Value;
    def.to = {to, 0, 0};
    def.duration = duration;
    def.get = std::move(get);
    def.set = std::move(set);
    return world->GetService<TweenScheduler>().Start(std::move(def));
}
} // namespace Tweens

} // namespace engine
