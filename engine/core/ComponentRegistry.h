#pragma once
// Component registry: type name → factory and field list. Every component type registers itself
// once with BRIMBLE_COMPONENT(Type) in its .cpp file. Lookups by type go by the type_info's address
// (a component's type is asked for on every field access), falling back to comparing names for a
// second type_info of the same type, as a shared object can hold.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/StayCalls.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    static void Add(std::unique_ptr<TypeInfo> info, const std::type_info& type, Factory factory,
                    void* (*cast)(Component*), uint32_t hookMask, StayCalls stay);
    // The hooks an attached component's type overrides (hooks::All for an unregistered type);
    // looking it up keeps the component's registry entry.
    static uint32_t HookMaskOf(const Component& c);
    // Where c's type keeps its Stay calls in detail::g_stayCalls; 0 (none) for a type that is not
    // registered, has no Stay hook, or came after the table was full.
    static uint8_t StayCallsAt(const Component& c);

    // A hook counts as overridden when the type (or a base below Component) declares it.
    template <class T> static constexpr uint32_t HookMask() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            m |= hooks::FixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= hooks::Update;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            m |= hooks::LateUpdate;
        using TriggerHook = void (Component::*)(Collider&);
        using CollisionHook = void (Component::*)(Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) m |= hooks::TriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) m |= hooks::TriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) m |= hooks::TriggerExit;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>)
            m |= hooks::CollisionEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>)
            m |= hooks::CollisionStay;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
            m |= hooks::CollisionExit;
        return m;
    }
    static std::unique_ptr<Component> Create(std::string_view name);
    // A new component of c's type, with no lookup by name (how a copy starts); null when c's type
    // is not registered.
    static std::unique_ptr<Component> CreateSameType(const Component& c);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* InfoOf(const std::type_info& type);
    static const TypeInfo* InfoOf(const Component& c);
    static std::vector<const TypeInfo*> All();
    // The pointer a field list's accessors expect for this component (its most derived type).
    static void* Self(Component& c);
    static const void* Self(const Component& c) { return Self(const_cast<Component&>(c)); }

    template <class T> static bool Register(const char* name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        if constexpr (HasDescribe<T>::value) {
            Fields<T> f(*info);
            T::Describe(f);
        }
        Add(
            std::move(info), typeid(T), [] { return std::unique_ptr<Component>(new T()); },
            [](Component* c) -> void* { return static_cast<T*>(c); }, HookMask<T>(),
            HookMask<T>() & (hooks::CollisionStay | hooks::TriggerStay) ? StayCallsOf<T>() : StayCalls{});
        return true;
    }

private:
    static const ComponentTypeEntry* EntryOf(const Component& c);
};

// Reads a field or calls a method of a component by name through its field list. Each is false,
// with the reason in error, when the name is unknown or the value does not convert to the field's
// or parameter's type; a method whose argument does not convert is not called.
bool GetField(const Component& c, std::string_view field, Value& out, std::string& error);
bool SetField(Component& c, std::string_view field, const Value& v, std::string& error);
bool CallMethod(Component& c, std::string_view method, const Value& arg, std::string& error);

} // namespace engine

#define BRIMBLE_COMPONENT_CAT2(a, b) a##b
#define BRIMBLE_COMPONENT_CAT(a, b) BRIMBLE_COMPONENT_CAT2(a, b)
#define BRIMBLE_COMPONENT_NAMED(Type, Name)                                                                  \
    static const bool BRIMBLE_COMPONENT_CAT(brimble_registered_, __LINE__) =                                 \
        ::engine::ComponentRegistry::Register<Type>(Name)
#define BRIMBLE_COMPONENT(Type) BRIMBLE_COMPONENT_NAMED(Type, #Type)
