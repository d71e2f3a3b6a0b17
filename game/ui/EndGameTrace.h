#pragma once
// The headless trace's "endLevel" block: the exit's ending and finished, the stars won
// (first, second, third), the gold paid into the balance (0 until paid) and the results screen's
// phase of the count-up ("hidden" … "done"). Null in a scene without an exit.
namespace game::end_level {

void RegisterTraceBlocks();

} // namespace game::end_level
