#pragma once
// Collider: the base of the shapes that give an object a physical outline (BoxCollider,
// CircleCollider). The shape follows the object's world position, rotation and lossy scale.
//
// A collider belongs to the nearest Rigidbody on its object or an ancestor; without one it is part
// of a static body of its own object. It takes part in the physics world while it is enabled and
// its object is active; switching it off (or its object, or its body) ends its contacts with Exit.
// Field changes, layer changes and re-parenting take effect at the next fixed step.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsField.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// World-axis-aligned box, metres.
struct Bounds {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// A collider's outline in world space: a box as four corners, or a circle.
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 points[4]; // box corners in order; points[0] is a circle's centre
    float radius = 0;
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component, public PhysicsFieldOwner {
public:
    PhysicsField<bool> isTrigger = false;
    PhysicsField<Vec2> offset;             // in the object's local space, before scale
    PhysicsField<float> friction = 0.4f;   // ≥ 0, mixed with the other's as sqrt(a·b)
    PhysicsField<float> bounciness = 0.0f; // ≥ 0, the larger of the two applies
    PhysicsField<float> density = 1.0f;    // kg/m², ≥ 0; gives the body its mass unless the body sets one

    static void Describe(Fields<Collider>& f);

    Collider();
    ~Collider() override;

    // World box around the shape, from the object's current transform.
    Bounds bounds() const;
    // The body this collider moves with, or null when it is part of a static object.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // Whether it is in the physics world now.
    bool isLive() const { return fixture_ != nullptr; }

    // The outline in world space, from the object's current transform.
    ColliderShape WorldShape() const;
    // The outline in the object's own space, before its scale: `offset` and the shape's own fields.
    virtual ColliderShape LocalShape() const = 0;
    // The shape's own fields (a box's size, a circle's radius twice), to notice when they change.
    virtual Vec2 shapeSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // What the physics world last built this collider from, to notice changes.
    struct Built {
        ColliderShape shape; // in the body's frame
        Vec2 placedAt;       // on the shared static body: the object's frame the shape was placed in
        float placedAngle = 0;
        Vec2 offset, size; // the fields it was built from
        bool isTrigger = false;
        float friction = 0, bounciness = 0, density = 0;
        int layer = 0;
        int rawLayer = 0;
        bool badShape = false; // reported once until the shape is good again
        bool refused = false;  // out of Box2D's range: reported once, kept out of the world until it fits
        uint64_t refusedVersion = 0; // the transform version it was refused with
    };

    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a Rigidbody far out
    bool shared_ = false;       // on the physics world's shared static body, its shape in world space
    Rigidbody* rigidbody_ = nullptr;
    uint64_t syncedVersion_ = 0;
    Built built_;
    int liveIndex_ = -1;       // place in the physics world's list
    uint64_t changedStep_ = 0; // the step that last found it among the changed
};

} // namespace engine
