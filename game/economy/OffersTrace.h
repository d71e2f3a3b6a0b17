#pragma once
// The headless trace's "offers" block: for the soup, the muffin and the apple whether the daily
// offer is open, its price and the stored moment it was last taken.
namespace game::offers {

void RegisterTraceBlocks();

} // namespace game::offers
