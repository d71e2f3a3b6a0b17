#pragma once
// BodyFrame (private to the physics module): a collider's outline in the frame of the body it is part
// of, that is relative to the body object's world position and rotation. It is worked out from the
// local transforms between the collider's object and the body's, never through world coordinates,
// so a shape keeps its size and form however far from the origin its body is.
#include "engine/physics/Collider.h"

namespace engine {

class Object;

// bodyObject is the collider's own object or one of its ancestors.
ColliderShape ShapeInBodyFrame(const Collider& c, const Object& bodyObject);

} // namespace engine
