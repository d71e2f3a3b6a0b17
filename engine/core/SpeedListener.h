#pragma once
// The world speed as its listeners see it: a factor in (0, 1] that moving objects, their
// animations and the audio follow (slow motion). The game owns the speed (its settings singleton,
// in the game's core folder) and installs a WorldSpeedSource at start. Listeners reach it through
// the engine, so the game's folders below core (audio) follow the speed exactly as those above it
// (player, mechanisms, enemies) without including the settings object.
//
// Every listener follows one rule, which SpeedListener carries out: when it becomes active it
// applies the current speed and joins the speed-changed event (Follow, from OnEnable); when it
// becomes inactive it leaves (Stop, from OnDisable). Leaving drops a connection and asks no
// singleton, so nothing is made while the world is taken down; a listener that is removed leaves
// by itself. An exception while applying a speed is written as an exception line naming the
// listener, and the game goes on.
#include "engine/core/Signal.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Component;

struct WorldSpeedSource {
    // The current speed, made on first use; nothing while there is no world speed (quitting).
    std::optional<float> (*current)() = nullptr;
    // Joins the speed-changed event with a listener of the new speed (after current() answered).
    Connection (*connect)(std::function<void(float)> onChange) = nullptr;
};

// Installed once by the game; without one listeners follow nothing and apply nothing.
void SetWorldSpeedSource(WorldSpeedSource source);
const WorldSpeedSource& GetWorldSpeedSource();

class SpeedListener {
public:
    using Apply = std::function<void(float speed)>;

    SpeedListener() = default;
    SpeedListener(const SpeedListener&) = delete;
    SpeedListener& operator=(const SpeedListener&) = delete;

    // Applies the current speed with `apply`, then calls `onChange` with each new speed until
    // Stop (or the listener goes). Following again first leaves.
    void Follow(const Component& owner, Apply apply, Apply onChange);
    void Follow(const Component& owner, const Apply& apply) { Follow(owner, apply, apply); }
    // Applies the current speed again with the apply of Follow (a listener's Start).
    void Reapply();
    void Stop() { connection_.Disconnect(); }
    bool following() const { return connection_.connected(); }

private:
    void Guarded(const Apply& fn, float speed) const;

    const Component* owner_ = nullptr; // the listener holds this object as a member
    Apply apply_;
    Connection connection_;
};

} // namespace engine
