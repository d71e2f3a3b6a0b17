#pragma once
// Object: a scene object with a name, tag, layer, activation, a Transform and ordered components.
// Objects are created and removed through their World.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Object;

// An object's layer (0–31): read and written as an int; a change is told to whatever watches the
// object's transform (the physics world), so nobody compares layers every step.
class ObjectLayer {
public:
    explicit ObjectLayer(Object& owner) : owner_(&owner) {}
    ObjectLayer(const ObjectLayer&) = delete;
    ObjectLayer& operator=(int layer);
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = int(other); }
    operator int() const { return value_; }

private:
    Object* owner_;
    int value_ = 0;
};

class Object : public EngineObject {
public:
    std::string name;
    std::string tag = "Untagged";
    ObjectLayer layer{*this};

    ~Object() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Kept across scene loads (root objects only).
    bool keptAcrossLoads() const { return kept_; }
    void KeepAcrossLoads();

    // Part of a hierarchy being built (a scene, a template or a copy) that has not joined the scene.
    bool staged() const { return staged_; }
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // By registered type name; null (and a log line) when the type is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Own object first, then children depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !staged_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : transform_.children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !staged_) return;
        GetComponents(out);
        for (Object* child : transform_.children()) child->GetComponentsInChildren(out, includeInactive);
    }
    // Own object first, then the parents upwards.
    template <class T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->transform_.parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks any of its components' types override (see Component::hookMask()).
    uint32_t hookMask() const { return hookMask_; }
    // "Parent/Child/Name" from the scene root.
    std::string path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    Object(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c);
    void RecountHooks();

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t hookMask_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool staged_ = false;
    bool kept_ = false;
    bool destroyRequested_ = false;
    int worldIndex_ = -1;
};

template <class T> T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T> T* FindComponentOn(Object& o) {
    return o.GetComponent<T>();
}

} // namespace engine
