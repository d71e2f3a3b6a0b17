#pragma once
// The enemies' block of the headless trace.
namespace game::enemies {

// Registers the `enemies` block: one {name, x, y, isStunned} per walker, spider and owl of the
// scene, in scene order (a spider's position is its moving part's). An empty list without any.
void RegisterTraceBlocks();

} // namespace game::enemies
