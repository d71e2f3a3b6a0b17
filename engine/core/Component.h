#pragma once
// Component: the base of everything attached to a scene object. Behaviour adds timed sequences.
// The hooks are optional virtuals, called by the World in the frame order documented in
// docs/architecture (see World.h for the order and the lifecycle rules).
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;
struct ComponentTypeEntry;
class Sequence;
class SequenceHandle;

// Which frame and contact hooks a component type overrides: the World and physics skip the rest.
namespace hooks {
enum : uint32_t {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
    TriggerExit = 1u << 5,
    CollisionEnter = 1u << 6,
    CollisionStay = 1u << 7,
    CollisionExit = 1u << 8,
    All = 0xffffffffu,
};
} // namespace hooks

namespace detail {
// Counts the removals of components with a Stay hook: physics holds the hearers of touching pairs
// as plain pointers and looks at them again only when this has changed.
inline constinit uint64_t g_stayHearersRemoved = 0;
} // namespace detail

// The World's lists a component can be on (see ComponentList): one per frame hook, in start
// order, and the components waiting for Start.
enum class ComponentListKind { FixedUpdate, Update, LateUpdate, PendingStart, Count };

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    // Switched on or off (switching calls OnEnable / OnDisable when the object is active).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // The registered field list of this component's type, or null for unregistered types.
    const TypeInfo* typeInfo() const;
    // A new component of this one's (registered) type on o, its fields at their defaults: how a
    // copy starts, with no lookup by name. Null for an unregistered type.
    Component* AddSameTypeTo(Object& o) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
    virtual void OnApplicationQuit() {}

    // The hooks its type overrides (all for types that are not registered).
    uint32_t hookMask() const { return hookMask_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // Changes whenever the owner's object leaves the active hierarchy or the component is removed;
    // timed sequences compare it to know when they must stop.
    uint32_t activationEpoch() const { return activationEpoch_; }

private:
    friend class World;
    friend class Object;
    friend class ComponentList;
    friend class ComponentRegistry;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false; // OnEnable was called and OnDisable not yet
    bool destroyRequested_ = false;
    bool destroyDelivered_ = false;
    uint32_t activationEpoch_ = 0;
    int listPlace_[int(ComponentListKind::Count)] = {-1, -1, -1, -1}; // -1: not on that list
    uint32_t hookMask_ = hooks::All;
    // The registry's entry for this component's type, kept once it is attached: field access asks
    // for it on every read and write.
    mutable const ComponentTypeEntry* typeEntry_ = nullptr;
};

// A component with timed sequences (C++20 coroutines, see Sequence.h). Sequences keep running when
// the behaviour is switched off and stop when its object becomes inactive or it is removed.
class Behaviour : public Component {
public:
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
};

} // namespace engine
