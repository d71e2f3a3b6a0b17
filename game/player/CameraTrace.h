#pragma once
// The camera's block of the headless trace.
namespace game::camera {

// Registers the `camera` block: {x, y, z, offset} of the object tagged "MainCamera" (offset is its
// FollowTarget's current offset, null without one), or null when there is no main camera.
void RegisterTraceBlocks();

} // namespace game::camera
