#pragma once
// KadarTransition: on each frame of a cut-scene. The frame's clip calls StartNextKadar at its end:
// the frame switches itself off and the next one on, or, on the last frame, the level the
// cut-scene introduces loads through the scene flow (the cut-scene was marked as played when it
// began to load, so that load goes to the level itself).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class KadarTransition : public engine::Behaviour {
public:
    engine::Ref<engine::Object> nextKadar; // the next frame; none on the last
    int levelNumber = 1;                   // loaded after the last frame

    void StartNextKadar();
    static void Describe(engine::Fields<KadarTransition>& f);
};

// Leaves a cut-scene for `level` through the scene flow, unless a load is already under way (the
// last frame ended and a skip came in the same moment).
void LeaveCutScene(int level);

} // namespace game
