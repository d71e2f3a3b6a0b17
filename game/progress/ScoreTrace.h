#pragma once
// The pick-ups' block of the headless trace.
namespace game::progress {

// Registers the `score` block: {carrots, carrotsInLevel, ingredients} of the ScoreKeeping on the
// object tagged "Player" (the carrots collected, the level's carrot count and the secret
// ingredient IDs collected, in pick-up order), or null when there is none.
void RegisterTraceBlocks();

} // namespace game::progress
