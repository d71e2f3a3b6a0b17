/*
 * Each frame adds its own rate to a running sum; when the countdown runs out, the mean goes to the
 * text and the sums start again.
 */
#include "game/ui/Fps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

#include <cstdio>

namespace game {

BRIMBLE_COMPONENT(Fps);

void Fps::Describe(engine::Fields<Fps>& f) {
    f.Public("updateInterval", &Fps::updateInterval)
        .Public("accum", &Fps::accum)
        .Public("frames", &Fps::frames)
        .Public("timeleft", &Fps::timeleft)
        .Public("text", &Fps::text);
}

void Fps::Start() {
    timeleft = updateInterval;
}

void Fps::Update() {
    const float dt = engine::Time::deltaTime();
    timeleft -= dt;
    // Two frames of 0.02 s and 0.04 s at time scale 1 add 50 and 25, shown as 37.50. A dt of zero
    // adds nothing, as it cannot be divided by.
    if (dt > 0) accum += engine::Time::timeScale() / dt;
    frames += 1;
    if (timeleft > 0) return;
    if (engine::Text* t = text.get()) {
        char shown[32]; // the text is rebuilt only twice a second, in place
        std::snprintf(shown, sizeof shown, "%.2f", frames > 0 ? accum / frames : 0.0f);
        t->text.assign(shown);
    }
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

} // namespace game
