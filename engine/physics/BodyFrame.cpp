#include "engine/physics/BodyFrame.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// x' = a x + c y + tx, y' = b x + d y + ty
struct Map2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Map2 Rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // One transform's own position (when asked), rotation and scale.
    static Map2 Local(const Transform& t, bool withPosition) {
        Map2 m = Rotation(t.localRotation() * kDegToRad);
        Vec3 s = t.localScale();
        m.a *= s.x, m.b *= s.x, m.c *= s.y, m.d *= s.y;
        if (withPosition) m.tx = t.localPosition().x, m.ty = t.localPosition().y;
        return m;
    }
    Map2 operator*(const Map2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

} // namespace

ColliderShape ShapeInBodyFrame(const Collider& c, const Object& bodyObject) {
    // from the collider's object up to (not including) the body's object: small local offsets only
    Map2 toBody;
    const Object* o = &c.gameObject();
    for (; o && o != &bodyObject; o = o->transform().parent())
        toBody = Map2::Local(o->transform(), true) * toBody;
    // the body object's own rotation and scale and those of its ancestors, without any position
    Map2 bodyTurnAndScale;
    for (const Object* a = o; a; a = a->transform().parent())
        bodyTurnAndScale = Map2::Local(a->transform(), false) * bodyTurnAndScale;
    // the body's frame turns with the body object, so its world rotation is taken out again
    float bodyTurn = o ? o->transform().rotation() * kDegToRad : 0.0f;
    Map2 m = Map2::Rotation(-bodyTurn) * bodyTurnAndScale * toBody;

    ColliderShape s = c.LocalShape();
    if (s.kind == ColliderShape::Kind::Circle) {
        s.points[0] = m.Apply(s.points[0]);
        Vec3 scale = c.transform().lossyScale();
        s.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
        return s;
    }
    for (Vec2& p : s.points) p = m.Apply(p);
    return s;
}

} // namespace engine
