/*
 * Owns a scene's objects and services, delivers component hooks and runs the frame. objects_ owns
 * the objects in a flat list, while roots_ and the transforms' children_ hold the hierarchy as
 * plain pointers. A component gets Awake and OnEnable once its object is active, waits in
 * PendingStart, joins the lists of the frame hooks it overrides and gets Start; removal delivers
 * OnDisable, then OnDestroy. Step fixes the order of all this within a frame. Hooks may change or
 * delete what is being walked, hence the Refs checked after them, and Destroy waits for
 * ProcessRemovals at the end of the frame.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

World* g_current = nullptr;

// A hook that throws is logged as an exception line; the frame goes on.
template <class Fn> void Guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of \"" + c.name() + "\": " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of \"" + c.name() + "\": unknown exception");
    }
}

bool StillAlive(const Ref<Component>& r) {
    return r.get() != nullptr;
}

} // namespace

// Worlds nest: the newest becomes current, and the destructor hands the place back to the one
// before it.
World::World() : previous_(g_current) {
    g_current = this;
}

World::~World() {
    // remove everything without hooks: the world is going away
    while (!roots_.empty()) DeleteSubtree(*roots_.back());
    while (!objects_.empty()) DeleteSubtree(*objects_.back()); // staged leftovers
    // services go in reverse order of making, so one may use those made before it to the end
    while (!services_.empty()) services_.pop_back();
    // Stays until the end, so that services being destroyed can still reach this world through
    // Current.
    if (g_current == this) g_current = previous_;
}

World* World::Current() {
    return g_current;
}

// Makes the object and puts it in the flat list alone; the callers decide on its place in the
// hierarchy. worldIndex_ mirrors its position there, so DeleteSubtree can find it without a
// search.
Object& World::Make(std::string name) {
    auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& o = *owned;
    o.worldIndex_ = int(objects_.size());
    objects_.push_back(std::move(owned));
    return o;
}

Object& World::CreateObject(std::string name, Object* parent) {
    Object& o = Make(std::move(name));
    if (parent) {
        // A child made under a staged parent is staged too, and stays inactive until the root is
        // committed.
        o.staged_ = parent->staged_;
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&o);
        o.activeInHierarchy_ = !o.staged_ && parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
        o.activeInHierarchy_ = true;
    }
    return o;
}

// A staged object is in neither roots_ nor the active hierarchy, so components attached to it get
// no hooks before Commit.
Object& World::CreateStaged(std::string name) {
    Object& o = Make(std::move(name));
    o.staged_ = true;
    return o;
}

void World::Commit(Object& root, Object* parent) {
    // Takes the root of a staged tree alone; a staged child comes in with its root.
    if (!root.staged_ || root.transform_.parent_) return;
    auto unstage = [](auto& self, Object& o) -> void {
        o.staged_ = false;
        // Starts the whole tree as inactive, because PropagateActive returns at once for an object
        // that already has the wanted state.
        o.activeInHierarchy_ = false;
        for (Object* c : o.transform_.children_) self(self, *c);
    };
    unstage(unstage, root);
    root.transform_.parent_ = parent;
    if (parent)
        parent->transform_.children_.push_back(&root);
    else
        roots_.push_back(&root);
    root.transform_.Touch();
    bool active = root.activeSelf_ && (!parent || parent->activeInHierarchy_);
    // Runs last, when the tree is complete and linked in, so that an Awake sees all its relatives
    // in place.
    if (active) PropagateActive(root, true);
}

void World::Discard(Object& root) {
    if (!root.staged_) return;
    // Unlinks a staged child from its parent. No hooks run, as staged components were never woken.
    if (Object* p = root.transform_.parent_) std::erase(p->transform_.children_, &root);
    DeleteSubtree(root);
}

void World::OnComponentAttached(Component& c) {
    Object& o = c.gameObject();
    // Otherwise the component waits for PropagateActive to wake it when its object becomes active.
    if (o.staged_ || !o.activeInHierarchy_) return;
    WakeComponent(c);
}

// Awake (once), then OnEnable when switched on; queues Start.
void World::WakeComponent(Component& c) {
    Ref<Component> alive(c);
    if (!c.awoken_) {
        // Set before the call, so that an Awake which switches its own object off and on does not
        // get a second one.
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or switched its object off. In the second case
        // OnEnable comes when the object is active again.
        if (!StillAlive(alive) || !c.object_->activeInHierarchy_) return;
    }
    // enableDelivered_ pairs the hooks: OnEnable runs when it is false, and OnDisable when it is
    // true.
    if (c.enabled_ && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!StillAlive(alive)) return;
        // A component switched off and on again before its Start is still in the queue and must
        // not be entered twice.
        if (!c.started_ && !List(ComponentListKind::PendingStart).Contains(c))
            List(ComponentListKind::PendingStart).Add(c);
    }
}

void World::SetComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    Object& o = c.gameObject();
    // The flag alone is kept here. PropagateActive reads it through WakeComponent when the object
    // becomes active.
    if (o.staged_ || !o.activeInHierarchy_ || c.destroyDelivered_) return;
    if (on) {
        WakeComponent(c);
    } else if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::SetObjectActive(Object& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    // Commit reads the flag later, for the root and, through PropagateActive, for the children.
    if (o.staged_) return;
    Object* p = o.transform_.parent_;
    bool parentActive = !p || p->activeInHierarchy_;
    // Under an inactive parent nothing changes yet; the flag counts when the parent is switched
    // on.
    if (parentActive) PropagateActive(o, active);
}

void World::OnReparented(Object& o) {
    if (o.staged_) return;
    Object* p = o.transform_.parent_;
    // Moving an active object under an inactive parent switches it off, and moving it out again
    // switches it on.
    bool should = o.activeSelf_ && (!p || p->activeInHierarchy_);
    if (should != o.activeInHierarchy_) PropagateActive(o, should);
}

// Brings o (whose own flag allows it) into or out of the active hierarchy, with its children.
void World::PropagateActive(Object& o, bool active) {
    if (o.activeInHierarchy_ == active) return;
    Ref<Object> alive(o);
    o.activeInHierarchy_ = active;
    if (active) {
        // The size is read anew each time, as a hook may add components. Such a one was already
        // woken by OnComponentAttached, so a second WakeComponent finds its flags set and does
        // nothing.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            if (!o.activeInHierarchy_) return; // a hook switched the object off again
            Component& c = *o.components_[i];
            if (!c.destroyDelivered_) WakeComponent(c);
            if (!alive) return;
        }
    } else {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            // Raised for disabled components too, before any OnDisable of that component runs.
            ++c.activationEpoch_;
            if (c.enableDelivered_) {
                c.enableDelivered_ = false;
                Guarded(c, "OnDisable", [&] { c.OnDisable(); });
                if (!alive) return;
            }
        }
    }
    // children follow; the list may change under hooks, so walk a copy of it
    std::vector<Ref<Object>> children(o.transform_.children_.begin(), o.transform_.children_.end());
    for (auto& ref : children) {
        Object* c = ref.get();
        // Skips children that a hook destroyed or moved to another parent, and the rest of them if
        // o itself is gone.
        if (!c || c->transform_.parent_ != &o || !alive) continue;
        if (active && !o.activeInHierarchy_) break;
        // A child whose own flag is off is inactive either way, and so is everything under it.
        if (c->activeSelf_) PropagateActive(*c, active && o.activeInHierarchy_);
    }
}

void World::Destroy(Object& o) {
    if (o.destroyRequested_) return;
    // the whole subtree stops receiving frame hooks now; hooks of removal run at the end of the frame
    auto mark = [](auto& self, Object& x) -> void {
        x.destroyRequested_ = true;
        for (Object* c : x.transform_.children_) self(self, *c);
    };
    mark(mark, o);
    // One entry covers the subtree. It is a Ref, so if the object is removed by other means first,
    // the entry reads as null and is passed over.
    pendingObjects_.emplace_back(o);
}

void World::Destroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    pendingComponents_.emplace_back(c);
}

// Skips the queue: the hooks run and the object is deleted before this returns.
void World::DestroyImmediate(Object& o) {
    RemoveObjectNow(o);
}
void World::DestroyImmediate(Component& c) {
    RemoveComponentNow(c);
}

// Covers the whole subtree before DeliverDestroy begins, so no OnDestroy runs while a relative
// still awaits its OnDisable.
void World::DeliverDisable(Object& o) {
    if (o.activeInHierarchy_) {
        o.activeInHierarchy_ = false;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            ++c.activationEpoch_;
            if (c.enableDelivered_) {
                c.enableDelivered_ = false;
                Guarded(c, "OnDisable", [&] { c.OnDisable(); });
            }
        }
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) DeliverDisable(*o.transform_.children_[i]);
}

void World::DeliverDestroy(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // A component that never had its Awake gets no OnDestroy either.
        if (c.awoken_ && !c.destroyDelivered_) {
            c.destroyDelivered_ = true;
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
        // Marked even without a hook, so that PropagateActive and SetComponentEnabled do not wake
        // a component on its way out.
        c.destroyDelivered_ = true;
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) DeliverDestroy(*o.transform_.children_[i]);
}

void World::ForgetComponent(Component& c) {
    // the hook lists close their holes at the end of the frame, outside every walk over them
    List(ComponentListKind::FixedUpdate).Remove(c);
    List(ComponentListKind::Update).Remove(c);
    List(ComponentListKind::LateUpdate).Remove(c);
    // copies destroyed before they start (and no frame in between) must not pile up holes
    ComponentList& pending = List(ComponentListKind::PendingStart);
    pending.Remove(c);
    // RunPendingStarts walks this list by index, and closing holes during that walk would shift
    // entries past it. It compacts the list itself when done.
    if (!startingPending_) pending.Tidy();
}

// Deletes o and its children at once; no hooks.
void World::DeleteSubtree(Object& o) {
    while (!o.transform_.children_.empty()) DeleteSubtree(*o.transform_.children_.back());
    // Takes the components off the hook lists while they still exist; a later frame would
    // otherwise walk to deleted ones.
    for (auto& c : o.components_) ForgetComponent(*c);
    // A staged object without a parent is in no list, so there is nothing to unlink.
    if (Object* p = o.transform_.parent_; p || !o.staged_) {
        auto& list = p ? p->transform_.children_ : roots_;
        // The loops that empty a list delete from its back, which makes this the quick way out.
        if (!list.empty() && list.back() == &o)
            list.pop_back();
        else
            std::erase(list, &o);
    }
    // swap-remove from the flat list
    int index = o.worldIndex_;
    if (index >= 0) {
        auto& slot = objects_[size_t(index)];
        // Holds the object until the end of this block, so its destructor runs when objects_ is
        // consistent again.
        std::unique_ptr<Object> doomed = std::move(slot);
        // With four objects, deleting index 1 moves the one at 3 into its place and sets its
        // worldIndex_ to 1. The last object needs no move.
        if (size_t(index) != objects_.size() - 1) {
            slot = std::move(objects_.back());
            slot->worldIndex_ = index;
        }
        objects_.pop_back();
    }
}

void World::RemoveObjectNow(Object& o) {
    // Hooks may delete o themselves, for instance with DestroyImmediate, so this is checked after
    // each round of them.
    Ref<Object> alive(o);
    if (!o.staged_) {
        DeliverDisable(o);
        if (!alive) return;
        DeliverDestroy(o);
        if (!alive) return;
    }
    DeleteSubtree(o);
}

void World::RemoveComponentNow(Component& c) {
    Ref<Component> alive(c);
    Object& o = c.gameObject();
    if (!o.staged_) {
        ++c.activationEpoch_;
        if (c.enableDelivered_) {
            c.enableDelivered_ = false;
            Guarded(c, "OnDisable", [&] { c.OnDisable(); });
        }
        if (alive && c.awoken_ && !c.destroyDelivered_) {
            c.destroyDelivered_ = true;
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // If a hook removed the component or its whole object, o may be gone as well and must not be
    // touched.
    if (!alive) return;
    ForgetComponent(c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
    // Comes after the erase, so that the removed component no longer counts.
    o.RecountHooks();
}

void World::ProcessRemovals() {
    // removals requested by OnDestroy hooks are handled in the same pass
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        // Takes the batch out first, because hooks may add requests while it is walked. Those go
        // into the emptied list and are handled in the next round of the loop.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) RemoveComponentNow(*c);
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) RemoveObjectNow(*o);
    }
    CompactHookLists();
}

void World::CompactHookLists() {
    List(ComponentListKind::FixedUpdate).Compact();
    List(ComponentListKind::Update).Compact();
    List(ComponentListKind::LateUpdate).Compact();
}

void World::ClearScene() {
    // Collected beforehand, since removals change roots_ and hooks may remove other roots. Roots
    // marked kept_ survive with their children.
    std::vector<Ref<Object>> doomed;
    for (Object* r : roots_)
        if (!r->kept_) doomed.emplace_back(*r);
    for (auto& r : doomed)
        if (Object* o = r.get()) RemoveObjectNow(*o);
    CompactHookLists();
}

// Calls fn on every component of the live scene as it stood when the broadcast began; one that a
// hook removed on the way is skipped.
template <class Fn> void World::Broadcast(bool includeInactive, const char* hook, Fn&& fn) {
    std::vector<Component*> list;
    for (Object* r : roots_) r->GetComponentsInChildren(list, includeInactive);
    // Turned into Refs before the first hook runs, while the plain pointers are still valid.
    std::vector<Ref<Component>> all(list.begin(), list.end());
    for (auto& ref : all)
        if (Component* c = ref.get()) Guarded(*c, hook, [&] { fn(*c); });
}

void World::BroadcastSceneLoaded(int buildIndex) {
    Broadcast(false, "OnSceneLoaded", [&](Component& c) { c.OnSceneLoaded(buildIndex); });
}

void World::BroadcastApplicationQuit() {
    // Reaches inactive components too, unlike OnSceneLoaded.
    Broadcast(true, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::RunPendingStarts() {
    ComponentList& pending = List(ComponentListKind::PendingStart);
    if (pending.empty()) return;
    // components enabled during these Starts join the same pass
    startingPending_ = true;
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c) continue;
        if (!c->isActiveAndEnabled() || c->destroyRequested_ || c->object_->destroyRequested_)
            continue; // stays queued until enabled again
        // Leaves a hole, not a shift, so the index of this walk stays right.
        pending.Remove(*c);
        // Set before Start runs, so that switching the component off and on inside it does not
        // queue it again.
        c->started_ = true;
        // each frame hook's list holds only the components whose type overrides it
        if (c->hookMask_ & hooks::FixedUpdate) List(ComponentListKind::FixedUpdate).Add(*c);
        if (c->hookMask_ & hooks::Update) List(ComponentListKind::Update).Add(*c);
        if (c->hookMask_ & hooks::LateUpdate) List(ComponentListKind::LateUpdate).Add(*c);
        // Called after joining the lists, and before the pass that follows in Step, so a component
        // gets Start and its first FixedUpdate or Update in the same step.
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    startingPending_ = false;
    // keep the ones still waiting to be switched on
    pending.Compact();
}

// Calls fn on the components of one hook list that are switched on and not about to be destroyed.
// Null entries are holes left by components removed during the frame.
template <class Fn> void World::ForStarted(ComponentListKind hook, Fn&& fn) {
    const ComponentList& list = List(hook);
    // components started during this pass wait for the next one
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyRequested_ &&
            !c->object_->destroyRequested_)
            fn(*c);
    }
}

void World::RunHooks(Phase p) {
    auto& list = hooks_[int(p)];
    for (size_t i = 0; i < list.size(); ++i) list[i].fn();
}

// Ids are unique across phases, so RemoveHook needs no phase and searches them all.
int World::AddHook(Phase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_[int(phase)].push_back({id, std::move(hook)});
    return id;
}

void World::RemoveHook(int id) {
    for (auto& list : hooks_) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void World::Step(float dt) {
    Clock& t = clock_;
    World* outer = g_current;
    g_current = this;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.realtimeSinceStartup += dt;
    // Limits a long frame before scaling: with a maximum of 0.1 and a time scale of 0.5, a dt of
    // 0.4 advances the game by 0.05. The unscaled times above take the full 0.4.
    float scaled = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.frameTime += scaled;

    RunHooks(Phase::Input);

    t.fixedAccumulator += scaled;
    // Makes up for rounding, so that an accumulator a hair below a full step still runs it. It may
    // then end slightly below zero, which the next frame evens out.
    const float eps = 1e-5f;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried over. A
    // step of zero or less runs none, as the loop would not end.
    while (t.fixedAccumulator + eps >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // During a fixed step, time and deltaTime show the fixed clock, so the same component code
        // works in FixedUpdate and Update.
        t.time = t.fixedTime;
        t.deltaTime = t.fixedDeltaTime;
        RunPendingStarts();
        ForStarted(ComponentListKind::FixedUpdate,
                   [](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        RunHooks(Phase::Physics);
        RunHooks(Phase::AfterFixedStep);
        t.inFixedStep = false;
    }
    // Back to the frame's clock for everything that follows, including the tweens, which read
    // deltaTime.
    t.time = t.frameTime;
    t.deltaTime = scaled;

    // Needed again after the fixed steps: a short frame may have had none, and hooks may have
    // enabled more components since.
    RunPendingStarts();
    ForStarted(ComponentListKind::Update, [](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    // These phases run after Update and before LateUpdate, so LateUpdate sees the poses they
    // wrote.
    RunHooks(Phase::Sequences);
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Animators);
    ForStarted(ComponentListKind::LateUpdate,
               [](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    RunHooks(Phase::AfterLateUpdate);
    RunHooks(Phase::Render);
    RunHooks(Phase::EndOfFrame);
    // Objects destroyed in this frame are gone before a scene switch runs; the second call clears
    // what the switch itself asked to remove.
    ProcessRemovals();
    RunHooks(Phase::SceneSwitch);
    ProcessRemovals();
    // Gives the place back to the world that was current, so one world may step another from a
    // hook.
    g_current = outer ? outer : this;
}

// The end of Step on its own: removals, the switch, then the removals it caused. No time passes
// and no frame hooks run.
void World::SwitchScenesNow() {
    World* outer = g_current;
    g_current = this;
    ProcessRemovals();
    RunHooks(Phase::SceneSwitch);
    ProcessRemovals();
    g_current = outer ? outer : this;
}

namespace {
// Visits the active objects depth-first, roots in order, own object before its children, until
// visit returns true; returns the object it stopped at.
template <class Visit> Object* FirstActive(const std::vector<Object*>& roots, Visit&& visit) {
    // The lambda is handed itself as self, since it cannot call itself by name.
    auto search = [&](auto& self, Object* o) -> Object* {
        // Leaves out the whole subtree, as nothing below an inactive object is active.
        if (!o->activeInHierarchy()) return nullptr;
        if (visit(*o)) return o;
        for (Object* c : o->transform().children())
            if (Object* f = self(self, c)) return f;
        return nullptr;
    };
    for (Object* r : roots)
        if (Object* f = search(search, r)) return f;
    return nullptr;
}
} // namespace

Object* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    // "/Ship/Gun" looks for a root named "Ship" and then for the path "Gun" below it. Roots that
    // share the name are tried in turn until one leads to an active object.
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Object* r : roots_)
            if (r->name == first)
                if (Object* o = r->transform().Find(nameOrPath.substr(slash + 1)); o && o->activeInHierarchy_)
                    return o;
        return nullptr;
    }
    // A plain name matches at any depth, the first in hierarchy order.
    return FirstActive(roots_, [&](const Object& o) { return o.name == nameOrPath; });
}

// Whether a precedes b in a depth-first walk of the hierarchy. Lifts the deeper object to the
// other's depth, then climbs both together until they are siblings. An object does not come before
// itself.
bool World::ComesBefore(const Object& a, const Object& b) const {
    auto depth = [](const Object* o) {
        int d = 0;
        for (; o->transform_.parent_; o = o->transform_.parent_) ++d;
        return d;
    };
    const Object* x = &a;
    const Object* y = &b;
    const int da = depth(x), db = depth(y);
    // With a at depth 3 and b at depth 1, x climbs two parents and y stays.
    for (int d = da; d > db; --d) x = x->transform_.parent_;
    for (int d = db; d > da; --d) y = y->transform_.parent_;
    if (x == y) return da < db; // one holds the other: the ancestor comes first
    // Two roots both have a null parent, so the climb ends there at the latest.
    while (x->transform_.parent_ != y->transform_.parent_) {
        x = x->transform_.parent_;
        y = y->transform_.parent_;
    }
    // x and y are siblings: the first of them in their parent's list (or the roots) comes first
    const Object* parent = x->transform_.parent_;
    const std::vector<Object*>& siblings = parent ? parent->transform_.children_ : roots_;
    for (const Object* s : siblings) {
        if (s == x) return true;
        if (s == y) return false;
    }
    // Reached when neither is in the list, as with the roots of two staged trees.
    return false;
}

Object* World::FindWithTag(std::string_view tag) const {
    return FirstActive(roots_, [&](const Object& o) { return o.tag == tag; });
}

// Adds to out without clearing it. The visitor returns false each time, so the walk covers all
// active objects instead of stopping at a match.
void World::FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const {
    FirstActive(roots_, [&](Object& o) {
        if (o.tag == tag) out.push_back(&o);
        return false;
    });
}

} // namespace engine
