#pragma once
// What the switches share about their targets: where the Usable that receives a switch's call is
// searched, using and releasing a list of targets, the elevator's one-way flag, the peek point and
// the level-data faults they report. A target without a Usable is passed over with one log line.
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class Usable;

using TargetList = std::vector<engine::Ref<engine::Object>>;

// Where a switch looks for its target's Usable.
enum class TargetLookup {
    TargetThenRoot,    // the target and its children, else its root object and all below it
    Root,              // the target's root object and all below it
    TargetAndChildren, // the target and its children only
};

Usable* FindUsable(const engine::Object& target, TargetLookup lookup);

// Calls Use (or UnUse) with `caller` on `usableObject`, then on each set entry of `objects`.
void UseTargets(engine::Object& caller, const engine::Ref<engine::Object>& usableObject,
                const TargetList& objects, TargetLookup lookup, bool clearOneWay = false);
void UnUseTargets(engine::Object& caller, const engine::Ref<engine::Object>& usableObject,
                  const TargetList& objects, TargetLookup lookup);
// Uses one target; with clearOneWay also clears the one-way flag of an elevator on the target or
// below it.
void UseTarget(engine::Object& caller, engine::Object& target, TargetLookup lookup, bool clearOneWay);

// `usableObject` if set, else the first set entry of `objects`; null when there is none.
engine::Object* FirstTarget(const engine::Ref<engine::Object>& usableObject, const TargetList& objects);

// Where a switch peeks: `peekTarget` if set, else its first target.
inline engine::Ref<engine::Object> PeekPoint(const engine::Ref<engine::Object>& peekTarget,
                                             const engine::Ref<engine::Object>& usableObject,
                                             const TargetList& objects) {
    return peekTarget ? peekTarget : engine::Ref<engine::Object>(FirstTarget(usableObject, objects));
}

// Where a fault in the level data is: `scene "Level07" object "Lifts/Button2"`.
std::string Where(const engine::Object& o);

// Reports a switch with no target at all; true when it has one.
bool CheckHasTargets(const engine::Object& owner, const char* type,
                     const engine::Ref<engine::Object>& usableObject, const TargetList& objects);

} // namespace game
