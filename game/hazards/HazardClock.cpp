/*
 * Reads the world clock afresh from the global settings on each call.
 */
#include "game/hazards/HazardClock.h"

#include "game/core/GlobalSettings.h"

namespace game::hazards {

float WorldClockNow() {
    GlobalSettings* settings = GlobalSettings::inst();
    return settings ? settings->timeModified : 0.0f;
}

} // namespace game::hazards
