/*
 * Stores a slot and generation instead of a pointer and asks HandleTable again at every access, so
 * two get() calls in a row may differ if the target goes in between. Comparisons use the resolved
 * pointers, so two refs whose targets are gone are equal.
 */
#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as null once the target is removed.
#include "engine/core/Handle.h"

#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) { Reset(target); }
    Ref(const T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        EngineObject* e = HandleTable::Get(slot_, generation_);
        if (!e) return nullptr;
        // A T that does not derive from EngineObject, such as an interface, needs dynamic_cast,
        // which gives null if the object is not a T.
        if constexpr (std::is_base_of_v<EngineObject, T>)
            return static_cast<T*>(e);
        else
            return dynamic_cast<T*>(e);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(const T* target = nullptr) {
        const EngineObject* e = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>)
            e = target;
        else
            e = dynamic_cast<const EngineObject*>(target);
        // Slot 0 with generation 0 stands for null.
        slot_ = e ? e->handleSlot() : 0;
        generation_ = e ? e->handleGeneration() : 0;
    }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
