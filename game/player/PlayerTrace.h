#pragma once
// The player's block of the headless trace.
namespace game::player {

// Registers the `player` block: {x, y, vx, vy, grounded, facingRight, fat, maxSpeed, doubleJumped,
// cliffHangerState, lives, dead} of the object tagged "Player", or null when there is none.
void RegisterTraceBlocks();

} // namespace game::player
