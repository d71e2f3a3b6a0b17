#pragma once
// The world clock as the hazards read it: game seconds at world speed (GlobalSettings'
// timeModified), on which spikes and drop generators keep their rhythm, so slow motion stretches
// it with the rest of the world.
namespace game::hazards {

// 0 while there are no global settings (the application is quitting).
float WorldClockNow();

} // namespace game::hazards
