/*
 * Carries a switch's call from its target list to the Usable objects behind it. UseTargets and
 * UnUseTargets walk the list through ForEachTarget, and each object goes through Lookup, which
 * searches by the given TargetLookup and logs a miss instead of stopping the walk. FirstTarget
 * reads the list in the same order, so the default peek point is the first object the switch
 * calls. No state is kept between calls.
 */
#include "game/mechanisms/SwitchTargets.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/mechanisms/ElevatorMover.h"
#include "game/player/Usable.h"

namespace game {

namespace {

// Falls back to the object itself when the transform reports no root, so a search always has a
// place to start; the cast is needed because the parameter is const.
engine::Object& RootOf(const engine::Object& o) {
    engine::Object* root = o.transform().root();
    return root ? *root : const_cast<engine::Object&>(o);
}

void ClearElevatorOneWay(const engine::Object& target) {
    // a target without an elevator has no flag to clear
    if (auto* elevator = target.GetComponentInChildren<ElevatorMover>()) elevator->ClearOneWay();
}

Usable* Lookup(engine::Object& caller, engine::Object& target, TargetLookup lookup) {
    Usable* usable = FindUsable(target, lookup);
    if (!usable)
        engine::Log::Info("Switch: " + Where(caller) + ": target \"" + target.path() +
                          "\" has nothing usable, skipped");
    return usable;
}

// Unset entries are skipped, but duplicates are not filtered: an object that is both usableObject
// and a list entry gets the call twice, which flips a toggling target back.
template <class Call>
void ForEachTarget(const engine::Ref<engine::Object>& usableObject, const TargetList& objects, Call call) {
    if (engine::Object* o = usableObject.get()) call(*o);
    for (const auto& entry : objects)
        if (engine::Object* o = entry.get()) call(*o);
}

} // namespace

// For a target "Lifts/Button2" whose only Usable sits on "Lifts", TargetAndChildren gives null,
// while Root and TargetThenRoot both give the one on "Lifts".
Usable* FindUsable(const engine::Object& target, TargetLookup lookup) {
    switch (lookup) {
    case TargetLookup::TargetThenRoot:
        if (Usable* u = target.GetComponentInChildren<Usable>()) return u;
        return RootOf(target).GetComponentInChildren<Usable>();
    case TargetLookup::Root:
        return RootOf(target).GetComponentInChildren<Usable>();
    case TargetLookup::TargetAndChildren:
        return target.GetComponentInChildren<Usable>();
    }
    return nullptr;
}

void UseTarget(engine::Object& caller, engine::Object& target, TargetLookup lookup, bool clearOneWay) {
    if (Usable* usable = Lookup(caller, target, lookup)) usable->Use(caller);
    // Runs even when no Usable was found, and searches from the target itself, not from its root,
    // whatever `lookup` says.
    if (clearOneWay) ClearElevatorOneWay(target);
}

void UseTargets(engine::Object& caller, const engine::Ref<engine::Object>& usableObject,
                const TargetList& objects, TargetLookup lookup, bool clearOneWay) {
    ForEachTarget(usableObject, objects,
                  [&](engine::Object& o) { UseTarget(caller, o, lookup, clearOneWay); });
}

void UnUseTargets(engine::Object& caller, const engine::Ref<engine::Object>& usableObject,
                  const TargetList& objects, TargetLookup lookup) {
    ForEachTarget(usableObject, objects, [&](engine::Object& o) {
        if (Usable* usable = Lookup(caller, o, lookup)) usable->UnUse(caller);
    });
}

engine::Object* FirstTarget(const engine::Ref<engine::Object>& usableObject, const TargetList& objects) {
    if (engine::Object* o = usableObject.get()) return o;
    for (const auto& entry : objects)
        if (engine::Object* o = entry.get()) return o;
    return nullptr;
}

std::string Where(const engine::Object& o) {
    return "scene \"" + o.world().sceneName + "\" object \"" + o.path() + "\"";
}

bool CheckHasTargets(const engine::Object& owner, const char* type,
                     const engine::Ref<engine::Object>& usableObject, const TargetList& objects) {
    // A list made up only of unset entries counts as having no target.
    if (FirstTarget(usableObject, objects)) return true;
    engine::Log::Info(std::string(type) + ": " + Where(owner) +
                      ": no target (usableObject and objectsArray are empty); it does nothing");
    return false;
}

} // namespace game
