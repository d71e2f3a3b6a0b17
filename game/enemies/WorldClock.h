#pragma once
// The world clock as the enemies read it: game seconds at world speed (GlobalSettings'
// timeModified), on which walkers and spiders time their walking, waiting, resting and stuns, so a
// slow-down stretches every phase with the world. The settings are cached, not asked every frame.
#include "engine/core/Ref.h"

namespace game {

class GlobalSettings;

class WorldClock {
public:
    // The clock now; 0 while there are no global settings (the application is quitting).
    float now();

private:
    engine::Ref<GlobalSettings> settings_;
};

} // namespace game
