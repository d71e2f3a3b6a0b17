#pragma once
// CheckpointLight: what the matches item asks of the checkpoint the character stands in (the
// object PlayerCollisions remembers as checkpointTriggering): save the level there, and say whether
// it did (a checkpoint that has already saved answers false, so the match is kept).
//
// The checkpoints (game/checkpoints) sit above this folder, so the inventory owns the interface and
// the Checkpoint implements it. An object in a checkpoint volume that carries none keeps the match
// rather than pretend to have saved.
namespace game {

class CheckpointLight {
public:
    virtual ~CheckpointLight() = default;
    // Saves the level at this checkpoint; false when nothing was saved.
    virtual bool LightWithMatches() = 0;
};

} // namespace game
