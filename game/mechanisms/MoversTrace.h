#pragma once
// The movers' block of the headless trace.
namespace game::mechanisms {

// Registers the `movers` block: one entry per elevator, in scene order: {name, x, y, vx, vy,
// state} with state "running", "stopped" or "inert" (refused level data); null without elevators.
void RegisterTraceBlocks();

} // namespace game::mechanisms
