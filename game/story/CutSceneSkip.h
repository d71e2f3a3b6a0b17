#pragma once
// CutSceneSkip: next to a cut-scene's StartAnimation. Escape or the gamepad's B (the "Cancel"
// button), or a press held for holdSeconds (a finger on the screen, the jump key, Return or the
// gamepad's A), leaves the cut-scene at once for the level its last frame loads, through the scene
// flow; the cut-scene still counts as played. Left alone the frames play on to their end.
#include "engine/core/Component.h"

namespace engine {
class InputSystem;
}

namespace game {

class StartAnimation;

class CutSceneSkip : public engine::Behaviour {
public:
    float holdSeconds = 1; // a press held this long skips

    void Awake() override;
    void Update() override;
    static void Describe(engine::Fields<CutSceneSkip>& f);

    // Leaves for the level, once.
    void Skip();

private:
    bool Held() const;

    float held = 0;
    bool skipped = false;
    engine::InputSystem* input_ = nullptr;
};

} // namespace game
