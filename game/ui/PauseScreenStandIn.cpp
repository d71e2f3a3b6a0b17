/*
 * Open adds to a described counter and writes a log line, and does not touch the clock, so a press
 * leaves the time scale as it was.
 */
#include "game/ui/PauseScreenStandIn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace game {

BRIMBLE_COMPONENT(PauseScreenStandIn);

void PauseScreenStandIn::Describe(engine::Fields<PauseScreenStandIn>& f) {
    f.Public("opened", &PauseScreenStandIn::opened).Method("Open", &PauseScreenStandIn::Open);
}

void PauseScreenStandIn::Open() {
    ++opened;
    engine::Log::Info("PauseScreenStandIn: the pause button was pressed (the pause screen is still to come)");
}

} // namespace game
