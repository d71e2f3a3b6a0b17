#pragma once
// The headless trace's "inventory" block: the eight item counts by name, the selected item, the
// character's soups, muffins and apples and its keys.
namespace game::inventory {

void RegisterTraceBlocks();

} // namespace game::inventory
