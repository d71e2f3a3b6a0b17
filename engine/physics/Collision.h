#pragma once
// Collision: what a solid contact hands to OnCollisionEnter/Stay/Exit. The receiving side is
// `otherCollider`; `collider` is the one it touched (the names follow the scripts that use them).
#include "engine/core/Math.h"

#include <array>
#include <span>

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
    Vec2 point;       // world position, metres
    float separation; // negative when the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, null for a collider of a static object
    Collider* otherCollider = nullptr; // the receiving collider
    Rigidbody* otherRigidbody = nullptr;
    // Unit normal pointing from the other collider towards the receiving one (standing on the
    // ground gives (0, 1)).
    Vec2 normal;
    // The other body's velocity minus the receiver's, in m/s (before the impact is resolved on Enter).
    Vec2 relativeVelocity;
    std::array<ContactPoint, 2> points{};
    int contactCount = 0; // 0 on Exit

    std::span<const ContactPoint> contacts() const { return {points.data(), size_t(contactCount)}; }
    Object& gameObject() const; // the other collider's object
};

} // namespace engine
