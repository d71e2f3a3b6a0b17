#pragma once
// PhysicsField<T>: a Rigidbody or collider field that reads as a plain T and tells its component of
// every write, so that the physics step looks only at the bodies and colliders whose fields were
// written. Written like the T it holds (`rb.mass = 2`, `box.size = {2, 1}`); `get()` gives the T
// itself (`box.size.get().x`).
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace engine {

class PhysicsWorld;

// The component whose PhysicsFields they are (a Rigidbody or collider): while it is in a physics
// world, its first write since the last step lists it there.
class PhysicsFieldOwner {
public:
    void FieldWritten() {
        if (!fieldsListed_ && fieldList_) {
            fieldsListed_ = true;
            fieldList_->push_back(this);
        }
    }

private:
    friend class PhysicsWorld;
    std::vector<PhysicsFieldOwner*>* fieldList_ = nullptr;
    bool fieldsListed_ = false;
};

template <class T> class PhysicsField {
public:
    PhysicsField(const T& v = T{}) : value_(v) {}
    PhysicsField(const PhysicsField& other) : value_(other.value_) {}
    // Made by its component's constructor: the owner hears of every write.
    void Bind(PhysicsFieldOwner& owner) { owner_ = &owner; }
    PhysicsField& operator=(const T& v) {
        value_ = v;
        if (owner_) owner_->FieldWritten();
        return *this;
    }
    PhysicsField& operator=(const PhysicsField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_;
    PhysicsFieldOwner* owner_ = nullptr;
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
