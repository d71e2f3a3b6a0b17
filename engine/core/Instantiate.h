#pragma once
// Instantiate: live copies of templates (see Resources.h) and of any scene object.
// Every field of every component is copied through the field lists; references that point inside
// the copied hierarchy are pointed at the copy, references outside it are kept.
#include "engine/core/Math.h"

namespace engine {

class Object;

// A copy at the scene root with the original's world position and rotation.
Object& Instantiate(const Object& original);
// A copy at a world position and rotation (degrees about z), at the root or under parent.
// When the copy is active its components get Awake and OnEnable before this returns, and Start
// with the next pending Starts.
Object& Instantiate(const Object& original, Vec3 position, float rotation, Object* parent = nullptr);

// A staged copy (not in the scene, no hook run) with the original's local transform: a root, or a
// child of stagedParent. The scene reader builds template instances with it.
Object& CloneStaged(const Object& original, Object* stagedParent = nullptr);

} // namespace engine
