#pragma once
// The headless trace's "dialog" block: the dialog on screen (`kind`: "confirmation", "info" or
// "error"), its `text`, and `open`; null while no dialog manager has been made.
namespace game::dialog {

void RegisterTraceBlocks();

} // namespace game::dialog
