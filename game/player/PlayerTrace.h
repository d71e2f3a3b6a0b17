#pragma once
// The player's block of the headless trace.
namespace game::player {

// Registers the `player` block: {x, y, vx, vy, grounded, facingRight, fat, maxSpeed, doubleJumped,
// cliffHangerState, lives, maxLives, dead, iddqd, shieldUp, skin} of the object tagged "Player", or
// null when there is none; the `screen` block {darkness} (the darkness overlay's opacity) of the same
// object; and the `coins` block, the stored gold balance.
void RegisterTraceBlocks();

} // namespace game::player
