/*
 * Passes each scene-load callback on to Data::CommitPending; which scene was loaded makes no
 * difference.
 */
#include "game/save/SceneLoadCommit.h"

#include "engine/core/ComponentRegistry.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(SceneLoadCommit);

void SceneLoadCommit::OnSceneLoaded(int) {
    Data::CommitPending();
}

} // namespace game
