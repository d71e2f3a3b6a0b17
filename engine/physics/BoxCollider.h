#pragma once
// BoxCollider: a rectangle of `size` (metres, before scale) centred on `offset`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    PhysicsField<Vec2> size = Vec2{1, 1};
    BoxCollider() { size.Bind(*this); }

    static void Describe(Fields<BoxCollider>& f);
    ColliderShape LocalShape() const override;
    Vec2 shapeSize() const override { return size; }
};

} // namespace engine
