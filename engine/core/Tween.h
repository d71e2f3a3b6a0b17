#pragma once
// Tweens: a value driven from its start to an end over a duration, shaped by an ease. The factories
// in Tweens start them on the current world's TweenScheduler, which advances every running tween once
// a frame in Phase::Tweens. A tween is addressed through a weak TweenHandle.
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

enum class LoopMode {
    Restart, // every loop runs from the start value to the end value
    Yoyo     // every other loop runs back from the end value to the start value
};

// A weak handle to a tween. Default-made or outliving its tween, it reads as not active and every
// setter does nothing. Setters return the handle so they chain: Move(o, to, 1).SetEase(Ease::Linear).
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Seconds before the tween starts; its start value is read when the delay is over.
    TweenHandle& SetDelay(float seconds);
    // Runs on real (unscaled) time, so a paused game (time scale 0) does not stop it.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Runs `loops` times (-1: until killed); OnComplete comes after the last one.
    TweenHandle& SetLoops(int loops, LoopMode mode = LoopMode::Restart);
    // Called once when the tween reaches its end (or is killed with complete = true); not when it is
    // killed otherwise or its target is removed. On a tween that is already complete it runs at once.
    TweenHandle& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete, first applies its end value and calls OnComplete.
    void Kill(bool complete = false);
    // Running or waiting for its delay.
    bool IsActive() const;
    // Reached its end. The outcome of a finished tween is kept until its record is reused by a later
    // tween (records are reused oldest first); IsActive is always exact.
    bool IsComplete() const;

private:
    friend class TweenScheduler;
    TweenHandle(uint32_t scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}

    uint32_t scheduler_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace Tweens {
// World position to `to`.
TweenHandle Move(Object& target, Vec3 to, float duration);
// Local position (relative to the parent) to `to`.
TweenHandle LocalMove(Object& target, Vec3 to, float duration);
// World position along y only; x and z stay free for other movers.
TweenHandle MoveY(Object& target, float y, float duration);
// Local scale to `to`.
TweenHandle Scale(Object& target, Vec3 to, float duration);
// Local scale kicked by `punch` and swinging back `vibrato` times to the start scale, where it ends.
// Elasticity (0..1) is how far the swings go past the start scale, against the kick.
TweenHandle PunchScale(Object& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Any float, read through `get` when the tween starts and written through `set` every frame; on the
// current world. Modules build their fades on it.
TweenHandle Value(std::function<float()> get, std::function<void(float)> set, float to, float duration);
} // namespace Tweens

// Owns and advances the tweens of one world. Records are pooled: once the pool has grown to the
// number of tweens running at the same time, starting, running and finishing tweens allocate nothing
// (callbacks small enough for std::function's own storage, such as a lambda holding a pointer or two).
class TweenScheduler : public Service {
public:
    explicit TweenScheduler(World& world);
    ~TweenScheduler() override;
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    enum class Kind { Move, LocalMove, MoveY, Scale, Punch, Value };
    struct TweenDef {
        Kind kind = Kind::Value;
        Object* target = nullptr; // null for value tweens
        Vec3 to{};
        float duration = 0;
        int vibrato = 10;
        float elasticity = 1;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    TweenHandle Start(TweenDef def);

    // Kills every tween of the world without callbacks.
    void KillAll();
    int activeCount() const { return int(active_.size()); }

private:
    friend class TweenHandle;
    struct Record;
    static constexpr uint32_t kBlock = 64; // records per pool block

    static TweenScheduler* FromHandle(const TweenHandle& h);
    static Record* Running(const TweenHandle& h); // null unless the handle's tween is running
    Record* Find(const TweenHandle& h);
    Record& At(uint32_t slot) const;
    void Advance();
    bool Step(Record& r, float dt);
    void Apply(Record& r, float eased);
    void Begin(Record& r);
    void Complete(Record& r);
    uint32_t TakeSlot();
    void Grow();

    World& world_;
    uint32_t serial_;
    int hook_ = 0;
    // blocks keep records in place: callbacks may start tweens in the middle of a pass
    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::vector<uint32_t> active_; // running slots, in start order
    // finished slots, reused oldest first so a finished tween's outcome stays readable longest
    std::vector<uint32_t> freeRing_;
    size_t freeHead_ = 0, freeCount_ = 0;
};

} // namespace engine
