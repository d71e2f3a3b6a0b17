#pragma once
// Fps: a frame-rate display for testers. Every updateInterval seconds its text shows the frames
// per second of game time over the interval, with two decimals.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class Fps : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    float frames = 0;
    float timeleft = 0;
    engine::Ref<engine::Text> text;

    void Start() override;
    void Update() override;
    static void Describe(engine::Fields<Fps>& f);
};

} // namespace game
