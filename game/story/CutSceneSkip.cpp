/*
 * Watches the input while a cut-scene plays and ends it early. Update counts how long a press has
 * lasted and calls Skip, which asks the StartAnimation on the same object for the level, switches
 * the frames off and goes through LeaveCutScene. The skipped flag allows one attempt, whether it
 * succeeds or not. Awake must run before Update, as it fills input_.
 */
#include "game/story/CutSceneSkip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/story/KadarTransition.h"
#include "game/story/StartAnimation.h"
#include "game/story/StoryFault.h"

namespace game {

BRIMBLE_COMPONENT(CutSceneSkip);

void CutSceneSkip::Describe(engine::Fields<CutSceneSkip>& f) {
    f.Public("holdSeconds", &CutSceneSkip::holdSeconds)
        .Private("held", &CutSceneSkip::held)
        .Private("skipped", &CutSceneSkip::skipped)
        .Method("Skip", &CutSceneSkip::Skip);
}

void CutSceneSkip::Awake() {
    input_ = &world().GetService<engine::InputSystem>();
}

bool CutSceneSkip::Held() const {
    const engine::InputSystem& in = *input_;
    return in.touchCount() > 0 || in.GetKey(engine::Key::Space) || in.GetKey(engine::Key::Return) ||
           in.GetButton("Fire1");
}

void CutSceneSkip::Update() {
    if (skipped) return;
    if (input_->GetButtonDown("Cancel")) return Skip();
    // held in real time, so a long press skips whatever the time scale
    held = Held() ? held + engine::Time::unscaledDeltaTime() : 0;
    // A frame without a press has put held back to 0, so short taps do not add up. holdSeconds
    // must stay above 0, or the first frame would skip with no press at all.
    if (held >= holdSeconds) Skip();
}

void CutSceneSkip::Skip() {
    // Tested here as well as in Update, because Skip is public and can be called directly.
    if (skipped) return;
    const auto* start = gameObject().GetComponent<StartAnimation>();
    int level = start ? start->LevelAfterwards() : 0;
    if (level == 0) {
        ReportStoryFault(
            "CutSceneSkip", gameObject(),
            "no StartAnimation with a chain of frames to a level next to it; nothing to skip to");
        // Set on failure too, so that a press that goes on does not report the same fault each
        // frame.
        skipped = true;
        return;
    }
    skipped = true;
    // the frames stop where they are, so none of them loads the level a second time
    for (const auto& kadar : start->kadrovi)
        if (engine::Object* o = kadar.get()) o->SetActive(false);
    LeaveCutScene(level);
}

} // namespace game
