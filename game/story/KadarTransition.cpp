/*
 * Moves a cut-scene on by one step, to the next frame or out to a level. LeaveCutScene is also the
 * way out for CutSceneSkip, so its check for a running load covers both.
 */
#include "game/story/KadarTransition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/LoadingCanvas.h"

namespace game {

BRIMBLE_COMPONENT(KadarTransition);

void KadarTransition::Describe(engine::Fields<KadarTransition>& f) {
    f.Public("nextKadar", &KadarTransition::nextKadar)
        .Public("levelNumber", &KadarTransition::levelNumber)
        .Method("StartNextKadar", &KadarTransition::StartNextKadar);
}

void KadarTransition::StartNextKadar() {
    // This frame goes off before the next comes on, so the two are not active together.
    gameObject().SetActive(false);
    if (engine::Object* next = nextKadar.get())
        next->SetActive(true);
    else
        LeaveCutScene(levelNumber);
}

void LeaveCutScene(int level) {
    BrimbleSceneManager* manager = BrimbleSceneManager::inst();
    if (!manager) return;
    // A manager without a canvas counts as not loading, and the load goes ahead.
    if (const LoadingCanvas* canvas = manager->loadingCanvas.get(); canvas && canvas->loading()) return;
    manager->LoadLevel(level);
}

} // namespace game
