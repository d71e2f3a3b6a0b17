#pragma once
// CircleCollider: a circle of `radius` (metres, before scale) centred on `offset`. Under a
// non-uniform scale the larger axis sets the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    PhysicsField<float> radius = 0.5f;
    CircleCollider() { radius.Bind(*this); }

    static void Describe(Fields<CircleCollider>& f);
    ColliderShape LocalShape() const override;
    Vec2 shapeSize() const override { return {radius, radius}; }
};

} // namespace engine
