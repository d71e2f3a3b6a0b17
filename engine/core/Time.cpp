/*
 * Forwards each call to the current world's clock, looked up anew every time. With no world, one
 * fallback clock takes the reads and writes.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
Clock& C() {
    static Clock none;
    World* w = World::Current();
    return w ? w->clock() : none;
}
} // namespace

float Time::time() {
    return C().time;
}
float Time::deltaTime() {
    return C().deltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0: time can stop but not run backwards.
    C().timeScale = scale < 0 ? 0 : scale;
}
float Time::unscaledTime() {
    return C().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::realtimeSinceStartup() {
    return C().realtimeSinceStartup;
}
int Time::frameCount() {
    return C().frameCount;
}

} // namespace engine
