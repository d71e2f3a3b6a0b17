#pragma once
// SlowCanvas: the overlay of slow motion, a run-long singleton made from the template "SlowCanvas":
// a cool blue frame around the screen while the world runs slow. ShowSlowFor shows it for a time
// of game time; overlapping calls run side by side and the first to end hides it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}

namespace game {

class SlowCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Object> slowPanel; // the overlay, set on the template

    // The registered instance, made from the template "SlowCanvas" on first use.
    static SlowCanvas* inst();

    void ShowSlowFor(float time);
    void ShowSlow();
    void HideSlow();

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<SlowCanvas>& f);

private:
    engine::Sequence SlowAnim(float time);
};

} // namespace game
