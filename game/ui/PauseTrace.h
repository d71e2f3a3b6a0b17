#pragma once
// The headless trace's "pause" block: whether the level's pause screen is up and the time scale.
namespace game::pause {

void RegisterTraceBlocks();

} // namespace game::pause
