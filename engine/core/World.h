#pragma once
// World: the live scene and the frame loop.
//
// One frame (Step): Input hooks → fixed steps (each: pending Starts, FixedUpdate, Physics hooks,
// AfterFixedStep hooks) → pending Starts → Update → Sequences → Tweens → Animators → LateUpdate →
// AfterLateUpdate → Render → EndOfFrame hooks → end-of-frame removals → SceneSwitch hooks.
//
// Lifecycle: Awake then OnEnable, component by component, when an active object joins the scene;
// a component of an inactive object gets Awake when the object first becomes active; Start once
// before the first FixedUpdate or Update; OnDisable when switched off or leaving the active
// hierarchy; Destroy takes effect at the end of the frame (OnDisable, then OnDestroy, subtree by
// subtree), DestroyImmediate at once. FixedUpdate, Update and LateUpdate go, in start order, only to
// the components whose types override them (see Component::hookMask), so a scene of static tiles
// costs nothing per frame; one started during a pass waits for the next.
#include "engine/core/ComponentList.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

enum class Phase {
    Input,
    Physics,
    AfterFixedStep,
    Sequences,
    Tweens,
    Animators,
    AfterLateUpdate,
    Render,
    EndOfFrame,
    SceneSwitch,
    Count
};

// A world-wide service (physics, input, audio, …) made on first use and owned by the World.
class Service {
public:
    virtual ~Service() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently made world that still exists (scripts reach Time, Random and singletons through it).
    static World* Current();

    // A live object, active, at the scene root or under parent.
    Object& CreateObject(std::string name = "GameObject", Object* parent = nullptr);
    // A hierarchy root that does not join the scene until Commit; no hooks run before.
    Object& CreateStaged(std::string name = "GameObject");
    // Joins a staged hierarchy to the scene (under parent or at the root) and wakes what is active.
    void Commit(Object& stagedRoot, Object* parent = nullptr);
    // Deletes a staged hierarchy without running any hook.
    void Discard(Object& stagedRoot);

    void Destroy(Object& o);
    void Destroy(Component& c);
    void DestroyImmediate(Object& o);
    void DestroyImmediate(Component& c);

    // GameObject.Find: "A/B/C" is a path from the root; a plain name matches any active object.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Object* r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Object* r : roots_) r->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<Object*>& roots() const { return roots_; }
    int objectCount() const { return int(objects_.size()); }

    // Removes every root object that is not kept across loads (OnDisable, then OnDestroy).
    void ClearScene();
    // Tells every component of the live scene that a scene was loaded.
    void BroadcastSceneLoaded(int buildIndex);
    // Tells every component, of inactive objects too, that the program ends.
    void BroadcastApplicationQuit();

    // Depth-first order of the live scene (roots in order, an object before its children): true
    // when a comes before b. Both must be in the live scene.
    bool ComesBefore(const Object& a, const Object& b) const;

    // One frame of unscaled length dt.
    void Step(float dt);
    // Carries out a requested scene switch now, outside a frame (start-up loads the first scene so).
    void SwitchScenesNow();
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }

    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

    template <class S> S& GetService() {
        if (S* s = FindService<S>()) return *s;
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        services_.push_back({typeid(S), std::move(owned)});
        return ref;
    }
    template <class S> S* FindService() const {
        for (auto& e : services_)
            if (e.type == typeid(S)) return static_cast<S*>(e.service.get());
        return nullptr;
    }

    // Active scene, as the scene manager last set it.
    std::string sceneName;
    int sceneBuildIndex = -1;

    // Number of objects and components waiting for removal at the end of the frame.
    size_t pendingRemovals() const { return pendingObjects_.size() + pendingComponents_.size(); }
    void ProcessRemovals();

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };
    struct Hook {
        int id;
        std::function<void()> fn;
    };

    Object& Make(std::string name);
    void OnComponentAttached(Component& c);
    void SetComponentEnabled(Component& c, bool on);
    void SetObjectActive(Object& o, bool active);
    void PropagateActive(Object& o, bool active);
    void OnReparented(Object& o);
    void WakeComponent(Component& c);
    void DeliverDisable(Object& o);
    void DeliverDestroy(Object& o);
    void DeleteSubtree(Object& o);
    void ForgetComponent(Component& c);
    void RemoveComponentNow(Component& c);
    void RemoveObjectNow(Object& o);
    void RunPendingStarts();
    void RunHooks(Phase p);
    template <class Fn> void ForStarted(ComponentListKind hook, Fn&& fn);
    template <class Fn> void Broadcast(bool includeInactive, const char* hook, Fn&& fn);
    void CompactHookLists();
    ComponentList& List(ComponentListKind k) { return lists_[int(k)]; }

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    // started components by the frame hook their types override, in start order; and the
    // components waiting for Start, in the order they were switched on
    ComponentList lists_[int(ComponentListKind::Count)] = {
        ComponentList(ComponentListKind::FixedUpdate), ComponentList(ComponentListKind::Update),
        ComponentList(ComponentListKind::LateUpdate), ComponentList(ComponentListKind::PendingStart)};
    bool startingPending_ = false; // RunPendingStarts is walking the pending list
    std::vector<Ref<Object>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<Hook> hooks_[int(Phase::Count)];
    std::vector<ServiceEntry> services_;
    int nextHookId_ = 1;
    Clock clock_;
    Random random_;
    World* previous_ = nullptr;
};

} // namespace engine
