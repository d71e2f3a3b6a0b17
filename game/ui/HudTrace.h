#pragma once
// The headless trace's "hud" block: the full hearts on screen (`lives`), the carrot and gold
// counters' texts (`carrots`, `coins`), whether the HUD is on screen (`shown`) and the screen the
// switcher shows last (`screen`).
namespace game::hud {

void RegisterTraceBlocks();

} // namespace game::hud
