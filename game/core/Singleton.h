#pragma once
// The game's singletons: inst() returns the registered instance, or makes one from the template
// of the singleton's name. When a singleton's object is created it registers itself, or, when
// another instance is registered, it is switched off at once and removed at the end of the frame;
// the registered object is kept across scene loads. Every singleton with an inst() is also
// reachable by its type name through engine::SingletonRegistry (the runner's inst:TYPE).
//
//   GlobalSettings* GlobalSettings::inst() { return game::Singleton<GlobalSettings>::Get("GlobalSettings"); }
//   void GlobalSettings::Awake() { if (!game::Singleton<GlobalSettings>::Register(*this)) return; … }
//
// A folder below a singleton's own may not include its header; it reaches the singleton by the
// names of its type and template (SingletonByName) and calls it by method name through the
// engine (engine::CallMethod).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonRegistry.h"

#include <string_view>
#include <typeindex>

namespace game {

namespace singletons {
// The slot of one singleton type: a weak reference to its registered instance. Every slot is
// listed, so that ResetSingletons empties them all.
engine::Ref<engine::Component>& Slot(std::type_index type);
// A live copy of the template, or null when there is no world or the template cannot be made (logged).
engine::Object* MakeFromTemplate(const char* templateName);
// Registers self in slot unless another instance is registered (then self's object goes).
bool Register(engine::Ref<engine::Component>& slot, engine::Component& self);
} // namespace singletons

// The registered singleton of the component type registered under typeName, made from the
// template templateName when there is none; null when the type is unknown or the template cannot
// be made (logged).
engine::Component* SingletonByName(std::string_view typeName, const char* templateName);

// Every game singleton back to none, and the process-wide values that singletons keep back to
// their start (AddSingletonReset). Tests call it between cases.
void ResetSingletons();
// Adds a reset that ResetSingletons runs: for a singleton's process-wide value (a static flag).
bool AddSingletonReset(void (*reset)());

template <class T> class Singleton {
public:
    // The registered instance, or a copy of the template templateName; null when there is no
    // world or the template cannot be made (logged).
    static T* Get(const char* templateName) {
        (void)registeredByName_; // an inst() that reaches here makes its type reachable by name
        if (T* t = Current()) return t;
        engine::Object* copy = singletons::MakeFromTemplate(templateName);
        if (!copy) return nullptr;
        if (T* t = Current()) return t;
        // an inactive template registers when first activated; until then use its component
        return copy->GetComponentInChildren<T>(true);
    }

    // The registered instance, or null.
    static T* Current() { return static_cast<T*>(Slot().get()); }

    // Called when the singleton's object is created (Awake). True when self is now the instance.
    static bool Register(T& self) { return singletons::Register(Slot(), self); }

    // Called when the instance is removed (OnDestroy).
    static void Unregister(T& self) {
        if (Current() == &self) Slot().Reset();
    }

private:
    static engine::Component* ByName() {
        if constexpr (requires { T::inst(); })
            return T::inst();
        else
            return Current();
    }
    static inline const bool registeredByName_ = engine::SingletonRegistry::Add(typeid(T), &ByName);

    static engine::Ref<engine::Component>& Slot() {
        static engine::Ref<engine::Component>& slot = singletons::Slot(typeid(T));
        return slot;
    }
};

} // namespace game
