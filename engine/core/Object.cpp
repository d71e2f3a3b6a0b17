/*
 * Implements a scene object's component attachment, layer changes and path, leaving activation to
 * its world. Both ways of adding a component end in Attach, which sets the owner and hook bits
 * before the world is told.
 */
#include "engine/core/Object.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

Object::~Object() = default;

ObjectLayer& ObjectLayer::operator=(int layer) {
    // Writing the same layer again sends no change notice.
    if (layer != value_) {
        value_ = layer;
        owner_->transform().NoteChange();
    }
    return *this;
}

void Object::SetActive(bool active) {
    world_->SetObjectActive(*this, active);
}

void Object::KeepAcrossLoads() {
    if (transform_.parent()) {
        Log::Info("KeepAcrossLoads only works for root objects: \"" + path() + "\"");
        return;
    }
    kept_ = true;
}

// Rebuilds from zero, because clearing one component's bits could drop a hook another still needs.
void Object::RecountHooks() {
    hookMask_ = 0;
    for (auto& c : components_) hookMask_ |= c->hookMask_;
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    ref.hookMask_ = ComponentRegistry::HookMaskOf(ref);
    hookMask_ |= ref.hookMask_;
    components_.push_back(std::move(c));
    // Comes last, so the world sees a component already owned and listed.
    world_->OnComponentAttached(ref);
}

Component* Object::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("unknown component type \"" + std::string(typeName) + "\"", this);
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

std::string Object::path() const {
    std::string p = name;
    // Prepends each ancestor: C under B under A grows from "C" to "B/C" to "A/B/C".
    for (Object* o = transform_.parent(); o; o = o->transform().parent()) p = o->name + "/" + p;
    return p;
}

// Null gives null, since both casts fail on it.
Object* ObjectOf(EngineObject* e) {
    if (auto* o = dynamic_cast<Object*>(e)) return o;
    if (auto* c = dynamic_cast<Component*>(e)) return &c->gameObject();
    return nullptr;
}

} // namespace engine
