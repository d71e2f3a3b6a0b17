#pragma once
// RaycastHit: the closest collider a ray met.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;         // where the ray entered the shape, world metres
    Vec2 normal;        // the shape's outward normal there
    float distance = 0; // from the origin, metres
    float fraction = 0; // distance / the ray's length
};

// Which colliders a query sees.
enum class QueryTriggers { Include, Ignore };

} // namespace engine
