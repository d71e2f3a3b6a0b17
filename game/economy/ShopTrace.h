#pragma once
// The headless trace's "shop" block: the offers listed (by name, top to bottom), the running
// confirmation's ok and cancel, the gold balance, whether the screen is shown, and the skin
// chooser's skin on display, the chosen skin and whether the lock is shown.
namespace game::shop {

void RegisterTraceBlocks();

} // namespace game::shop
