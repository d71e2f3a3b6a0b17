/*
 * Makes, shows and hides the template panel through one reference kept from story to story.
 * Showing creates the object when the reference is empty and otherwise reuses it.
 */
#include "game/story/StoryPanelCalls.h"

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace game {

namespace {
constexpr float kPanelSeconds = 1; // the panel's show and hide, during which presses do not count
}

engine::Sequence TemplateStoryPanel::ShowStoryPanel() {
    engine::Object* p = panel_.get();
    if (!p)
        if (const engine::Object* prototype = engine::Resources::Load("StoryPanel")) {
            p = &engine::Instantiate(*prototype);
            panel_.Reset(p);
        }
    if (p) {
        // The hiding clip left a reused panel switched off, so it is activated before its clip
        // plays.
        p->SetActive(true);
        if (auto* animator = p->GetComponent<engine::Animator>()) animator->Play("Show");
    }
    // Waits even when no panel could be made, so the story keeps its timing.
    co_await engine::WaitSeconds(kPanelSeconds);
}

engine::Sequence TemplateStoryPanel::HideStoryPanel() {
    if (engine::Object* p = panel_.get())
        if (auto* animator = p->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
    co_await engine::WaitSeconds(kPanelSeconds);
}

} // namespace game
