/*
 * Both readers return the settings' timeModified, or 0 without settings; the member version calls
 * inst() only while its kept reference is empty.
 */
#include "game/core/WorldClock.h"

#include "game/core/GlobalSettings.h"

namespace game {

float WorldClock::Now() {
    GlobalSettings* settings = GlobalSettings::inst();
    return settings ? settings->timeModified : 0.0f;
}

float WorldClock::now() {
    GlobalSettings* s = settings_.get();
    if (!s) {
        s = GlobalSettings::inst();
        settings_.Reset(s);
    }
    return s ? s->timeModified : 0.0f;
}

} // namespace game
