#pragma once
// The world speed's blocks of the headless trace: "worldSpeed" (the speed), "worldClock"
// (timeModified) and "bloom" ({enabled, threshold} of the main camera's bloom effect). Each is
// null while what it describes is missing; none of them makes the settings object.
namespace game::world_speed {

void RegisterTraceBlocks();

} // namespace game::world_speed
