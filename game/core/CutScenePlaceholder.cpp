/*
 * Start launches Play, which sleeps for `seconds` and then requests `level`.
 */
#include "game/core/CutScenePlaceholder.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/BrimbleSceneManager.h"

namespace game {

BRIMBLE_COMPONENT(CutScenePlaceholder);

void CutScenePlaceholder::Describe(engine::Fields<CutScenePlaceholder>& f) {
    f.Public("level", &CutScenePlaceholder::level).Public("seconds", &CutScenePlaceholder::seconds);
}

void CutScenePlaceholder::Start() {
    StartSequence(Play());
}

engine::Sequence CutScenePlaceholder::Play() {
    co_await engine::WaitSeconds(seconds);
    // _LoadCutscene marked this cut-scene as played, so LoadLevel goes on to the level instead of
    // replaying it.
    if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->LoadLevel(level);
}

} // namespace game
