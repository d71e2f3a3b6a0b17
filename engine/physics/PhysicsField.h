#pragma once
// PhysicsField<T>: a Rigidbody or collider field that reads as a plain T and counts every write, so
// that the physics step after which no such field was written anywhere looks at none of them.
// Written like the T it holds (`rb.mass = 2`, `box.size = {2, 1}`); `get()` gives the T itself
// (`box.size.get().x`).
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace engine {

namespace detail {
inline uint64_t g_physicsFieldWrites = 0;
} // namespace detail

// How many physics fields were written so far, in any world.
inline uint64_t PhysicsFieldWrites() {
    return detail::g_physicsFieldWrites;
}

template <class T> class PhysicsField {
public:
    PhysicsField(const T& v = T{}) : value_(v) {}
    PhysicsField(const PhysicsField& other) : value_(other.value_) {}
    PhysicsField& operator=(const T& v) {
        value_ = v;
        ++detail::g_physicsFieldWrites;
        return *this;
    }
    PhysicsField& operator=(const PhysicsField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
};

// Read and written as the T inside; a read counts as a write.
template <class T> struct FieldCodec<PhysicsField<T>> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(const PhysicsField<T>& f) { return FieldCodec<T>::Write(f.get()); }
    static bool Read(const Value& v, PhysicsField<T>& out, std::string& error) {
        T value = out.get();
        if (!FieldCodec<T>::Read(v, value, error)) return false;
        out = value;
        return true;
    }
};

} // namespace engine
