#pragma once
// The checkpoints' block of the headless trace.
namespace game::checkpoints {

// Registers the `checkpoint` block: {latest, checkpoints, snapshot}: the name of the checkpoint lit
// last (null while none is lit), {name, hasSavePosition} of every active checkpoint in scene order,
// and the live objects of the latest one's snapshot, {name, active, x, y} each (null for one removed
// since). Null when the scene has no checkpoint.
void RegisterTraceBlocks();

} // namespace game::checkpoints
