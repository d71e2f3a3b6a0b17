#pragma once
// The Stay hooks of the registered component types that have one, as plain functions. Physics
// calls Stay for every touching pair in every step; a call through this table does not read the
// hearer's vtable pointer, a cache line that a big resting pile would otherwise fetch per hearer.
#include <cstdint>

namespace engine {

class Collider;
class Component;
struct Collision;

struct StayCalls {
    void (*collision)(Component&, Collision&) = nullptr; // null: through the vtable
    void (*trigger)(Component&, Collider&) = nullptr;
};

namespace detail {
// Index 0 holds no calls: a type that is not registered, or has no Stay hook.
inline constexpr int kStayCallTypes = 256;
inline StayCalls g_stayCalls[kStayCallTypes];
} // namespace detail

// The calls of exactly type T: its own hooks, or the ones it inherits.
template <class T> constexpr StayCalls StayCallsOf() {
    return {[](Component& c, Collision& col) { static_cast<T&>(c).T::OnCollisionStay(col); },
            [](Component& c, Collider& other) { static_cast<T&>(c).T::OnTriggerStay(other); }};
}

} // namespace engine
