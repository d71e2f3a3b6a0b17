#pragma once
// The game's singletons: inst() returns the registered instance, or makes one from the template
// of the singleton's name. When a singleton's object is created it registers itself, or, when
// another instance is registered, it is switched off at once and removed at the end of the frame;
// the registered object is kept across scene loads. Every singleton with an inst() is also
// reachable by its type name through engine::SingletonRegistry (the runner's inst:TYPE).
//
//   GlobalSettings* GlobalSettings::inst() { return game::Singleton<GlobalSettings>::Get("GlobalSettings"); }
//   void GlobalSettings::Awake() { if (!game::Singleton<GlobalSettings>::Register(*this)) return; … }
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/World.h"

namespace game {

template <class T> class Singleton {
public:
    // The registered instance, or a copy of the template templateName; null when there is no
    // world or the template cannot be made (logged).
    static T* Get(const char* templateName) {
        (void)registeredByName_; // an inst() that reaches here makes its type reachable by name
        if (T* t = Current()) return t;
        if (!engine::World::Current()) return nullptr;
        engine::Object* prototype = engine::Resources::Load(templateName);
        if (!prototype) return nullptr;
        engine::Object& copy = engine::Instantiate(*prototype);
        if (T* t = Current()) return t;
        // an inactive template registers when first activated; until then use its component
        return copy.GetComponentInChildren<T>(true);
    }

    // The registered instance, or null.
    static T* Current() { return Slot().get(); }

    // Called when the singleton's object is created (Awake). True when self is now the instance.
    static bool Register(T& self) {
        T* current = Current();
        if (current == &self) return true;
        if (current) {
            engine::Object& o = self.gameObject();
            o.SetActive(false);
            o.world().Destroy(o);
            return false;
        }
        Slot().Reset(&self);
        self.transform().root()->KeepAcrossLoads();
        return true;
    }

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

    static engine::Ref<T>& Slot() {
        static engine::Ref<T> instance;
        return instance;
    }
};

} // namespace game
