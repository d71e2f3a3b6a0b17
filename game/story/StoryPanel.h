#pragma once
// StoryPanel: on the story panel's object. Its hiding clip calls DisablePanel at its end, so the
// panel switches itself off once it has slid out of view.
#include "engine/core/Component.h"

namespace game {

class StoryPanel : public engine::Behaviour {
public:
    void DisablePanel();
    static void Describe(engine::Fields<StoryPanel>& f);
};

} // namespace game
