/*
 * Ties colliders to the physics world and works out their outlines. Enabling attaches a collider
 * to PhysicsWorld; disabling or destroying it detaches it. Box and circle supply a LocalShape in
 * the object's own space, WorldShape carries that through the current transform, and bounds
 * encloses the result.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Collider::Describe(Fields<Collider>& f) {
    f.Public("isTrigger", &Collider::isTrigger)
        .Public("offset", &Collider::offset)
        .Public("friction", &Collider::friction)
        .Public("bounciness", &Collider::bounciness)
        .Public("density", &Collider::density);
}

Collider::Collider() {
    // The braced list needs one pointer type, so only the float fields share the loop.
    for (auto* f : {&friction, &bounciness, &density}) f->Bind(*this);
    isTrigger.Bind(*this);
    offset.Bind(*this);
}

Collider::~Collider() {
    // reached without OnDisable only when the world itself goes away: no callbacks then
    if (fixture_ || built_.refused)
        if (auto* physics = world().FindService<PhysicsWorld>()) physics->DetachCollider(*this, false);
}

void Collider::OnEnable() {
    world().GetService<PhysicsWorld>().AttachCollider(*this);
}

// True lets ended contacts deliver Exit, unlike the destructor's false; without a physics service
// there is nothing to detach from.
void Collider::OnDisable() {
    if (auto* physics = world().FindService<PhysicsWorld>()) physics->DetachCollider(*this, true);
}

void Collider::OnDestroy() {
    OnDisable();
}

ColliderShape Collider::WorldShape() const {
    ColliderShape s = LocalShape();
    // A circle uses only points[0], its centre.
    const int points = s.kind == ColliderShape::Kind::Circle ? 1 : 4;
    for (int i = 0; i < points; ++i) s.points[i] = transform().TransformPoint(Vec3(s.points[i])).xy();
    Vec3 scale = transform().lossyScale();
    // fabs keeps a mirrored scale from giving a negative radius: 0.5 under (2, -3) becomes 1.5. A
    // box's radius stays 0.
    s.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

Bounds Collider::bounds() const {
    ColliderShape s = WorldShape();
    if (s.kind == ColliderShape::Kind::Circle) {
        Vec2 r{s.radius, s.radius};
        return {s.points[0] - r, s.points[0] + r};
    }
    // Starting from a corner, not zero, keeps the origin out of the box.
    Bounds b{s.points[0], s.points[0]};
    // All four corners count because rotation can make any of them the extreme.
    for (const Vec2& p : s.points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Base<Collider>().Public("size", &BoxCollider::size);
}

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape s;
    Vec2 h = size.get() * 0.5f;
    // Size (2, 1) at offset (3, 0) gives corners from (2, -0.5) to (4, 0.5).
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) s.points[i] = offset.get() + corners[i];
    return s;
}

void CircleCollider::Describe(Fields<CircleCollider>& f) {
    f.Base<Collider>().Public("radius", &CircleCollider::radius);
}

ColliderShape CircleCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.points[0] = offset;
    s.radius = radius;
    return s;
}

BRIMBLE_COMPONENT(BoxCollider);
BRIMBLE_COMPONENT(CircleCollider);

} // namespace engine
