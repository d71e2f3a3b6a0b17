#pragma once
// The story panel: the bands that frame a story while its lines page in the player's balloon. The
// story shows the panel made from the template "StoryPanel" (TemplateStoryPanel); a screen of a
// folder above this one may register a panel of its own with its world's StoryTargets instead.
// One per world, so every world starts fresh.
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace engine {
class Object;
}

namespace game {

class StoryPanelCalls {
public:
    virtual ~StoryPanelCalls() = default;
    // Shows the panel, then waits 1 s of game time.
    virtual engine::Sequence ShowStoryPanel() = 0;
    // Fires the panel's "Hide" trigger (its clip switches it off at its end), then waits 1 s.
    virtual engine::Sequence HideStoryPanel() = 0;
};

// The panel made from the template "StoryPanel" into the current scene on first use, and made
// again after a change of scene; its Animator plays "Show" when shown.
class TemplateStoryPanel final : public StoryPanelCalls {
public:
    engine::Sequence ShowStoryPanel() override;
    engine::Sequence HideStoryPanel() override;
    // The panel's object in this scene (null before the first show).
    engine::Object* panel() const { return panel_.get(); }

private:
    engine::Ref<engine::Object> panel_;
};

class StoryTargets : public engine::Service {
public:
    explicit StoryTargets(engine::World&) {}
    static StoryTargets& Of(engine::World& world) { return world.GetService<StoryTargets>(); }

    // The registered panel, or the one made from the template while none is.
    StoryPanelCalls& panel() {
        StoryPanelCalls* real = panel_.get();
        return real ? *real : templatePanel;
    }
    // Called by the HUD (a component) when it is made; forgotten once it goes.
    void Register(const StoryPanelCalls& panel) { panel_.Reset(&panel); }

    TemplateStoryPanel templatePanel;

private:
    engine::Ref<StoryPanelCalls> panel_;
};

} // namespace game
