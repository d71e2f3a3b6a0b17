#pragma once
// The hazards' block of the headless trace.
namespace game::hazards {

// Registers the `hazards` block: `spikes` ({name, extended} per WallSpike), `drops` ({id, x, y,
// falling} per drop in the air or forming, the parked master left out) and `puddles` ({name,
// splashes} per Lokva), each in scene order; null in a scene with none of them.
void RegisterTraceBlocks();

} // namespace game::hazards
