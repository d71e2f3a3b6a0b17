// The physics world's queries: box overlap and ray cast. Both run on Box2D's broad phase with
// callbacks on the stack, so they allocate nothing.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shapes closer than this count as touching (a tenth of a millimetre: float noise at level scale).
constexpr float kTouching = 1e-4f;
// Longest ray: an infinite distance means "anything in the level".
constexpr float kMaxRay = 1e5f;

Collider& ColliderOf(b2Fixture* f) {
    return *reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool Accepts(b2Fixture* f, uint32_t layerMask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && f->IsSensor()) return false;
    int layer = ColliderOf(f).gameObject().layer;
    return layer >= 0 && layer < 32 && (layerMask >> unsigned(layer) & 1u) != 0;
}

class AreaQuery : public b2QueryCallback {
public:
    AreaQuery(Vec2 min, Vec2 max, uint32_t mask, QueryTriggers triggers, std::span<Collider*> out)
        : mask_(mask), triggers_(triggers), out_(out) {
        corners_[0] = {min.x, min.y};
        corners_[1] = {max.x, min.y};
        corners_[2] = {max.x, max.y};
        corners_[3] = {min.x, max.y};
        area_.m_vertices = corners_;
        area_.m_count = 4;
        area_.m_radius = 0;
        aabb_.lowerBound = corners_[0];
        aabb_.upperBound = corners_[2];
    }
    const b2AABB& aabb() const { return aabb_; }
    int count() const { return count_; }

    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, mask_, triggers_) || !Overlaps(*f)) return true;
        out_[size_t(count_++)] = &ColliderOf(f);
        return size_t(count_) < out_.size(); // a full buffer ends the query
    }

private:
    // The broad phase only knows fattened boxes: the shapes themselves decide.
    bool Overlaps(b2Fixture& f) const {
        b2DistanceInput in;
        in.proxyA = area_;
        in.proxyB.Set(f.GetShape(), 0);
        if (f.GetType() == b2Shape::e_polygon) in.proxyB.m_radius = 0; // Box2D's skin is not the outline
        in.transformA.SetIdentity();
        in.transformB = f.GetBody()->GetTransform();
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        return out.distance <= kTouching;
    }

    b2Vec2 corners_[4];
    b2DistanceProxy area_;
    b2AABB aabb_;
    uint32_t mask_;
    QueryTriggers triggers_;
    std::span<Collider*> out_;
    int count_ = 0;
};

class ClosestRay : public b2RayCastCallback {
public:
    ClosestRay(uint32_t mask, QueryTriggers triggers) : mask_(mask), triggers_(triggers) {}
    std::optional<RaycastHit> hit;

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, mask_, triggers_)) return -1; // ignore it and go on
        hit = RaycastHit{&ColliderOf(f), {point.x, point.y}, {normal.x, normal.y}, 0, fraction};
        return fraction; // only closer hits from now on
    }

private:
    uint32_t mask_;
    QueryTriggers triggers_;
};

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

int PhysicsWorld::OverlapArea(Vec2 a, Vec2 b, uint32_t layerMask, std::span<Collider*> out,
                              QueryTriggers triggers) const {
    if (out.empty() || !Finite(a) || !Finite(b)) return 0;
    Vec2 min{std::min(a.x, b.x), std::min(a.y, b.y)}, max{std::max(a.x, b.x), std::max(a.y, b.y)};
    AreaQuery query(min, max, layerMask, triggers, out);
    b2_->QueryAABB(&query, query.aabb());
    return query.count();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask, QueryTriggers triggers) const {
    Vec2 d = direction.Normalized();
    if (!Finite(origin) || !Finite(d) || d.SqrLength() == 0 || !(distance > 0)) return std::nullopt;
    float length = std::min(distance, kMaxRay);
    ClosestRay ray(layerMask, triggers);
    Vec2 end = origin + d * length;
    b2_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    if (ray.hit) ray.hit->distance = ray.hit->fraction * length;
    return ray.hit;
}

} // namespace engine
