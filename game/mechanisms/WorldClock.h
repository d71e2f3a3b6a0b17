#pragma once
// The world clock: game seconds at the world speed, kept by the settings singleton. Drop boards
// time their waits on it so that slow motion stretches them.
namespace game {

// 0 while there are no settings (the application is quitting).
float WorldClock();

} // namespace game
