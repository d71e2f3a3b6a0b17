#pragma once
// The world clock: game seconds at world speed (GlobalSettings' timeModified). Drop boards,
// walkers, spiders, spikes and drop generators time their phases on it, so a slow-down stretches
// every phase with the world. 0 while there are no global settings (the application is quitting).
#include "engine/core/Ref.h"

namespace game {

class GlobalSettings;

class WorldClock {
public:
    // Asks for the settings each call.
    static float Now();
    // Keeps the settings once found, for a reader asking every frame.
    float now();

private:
    engine::Ref<GlobalSettings> settings_;
};

} // namespace game
