#pragma once
// CheckpointLight: what the matches item asks of the checkpoint the character stands in (the
// object PlayerCollisions remembers as checkpointTriggering): save the level there, and say whether
// it did (a checkpoint that has already saved answers false, so the match is kept).
//
// Checkpoints are still to come. They will sit in game/progress, below this folder, so when they
// are built this interface moves down beside them and the checkpoint implements it. Until then no
// object carries it, and the matches refuse to work inside a checkpoint volume rather than pretend
// to have saved.
namespace game {

class CheckpointLight {
public:
    virtual ~CheckpointLight() = default;
    // Saves the level at this checkpoint; false when nothing was saved.
    virtual bool LightWithMatches() = 0;
};

} // namespace game
