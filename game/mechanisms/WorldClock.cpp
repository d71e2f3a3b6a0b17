/*
 * Reads timeModified from the settings afresh on each call, caching nothing.
 */
#include "game/mechanisms/WorldClock.h"

#include "game/core/GlobalSettings.h"

namespace game {

float WorldClock() {
    GlobalSettings* settings = GlobalSettings::inst();
    return settings ? settings->timeModified : 0;
}

} // namespace game
