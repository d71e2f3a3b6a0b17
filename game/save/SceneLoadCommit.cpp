#include "game/save/SceneLoadCommit.h"

#include "game/save/Data.h"

namespace game {

void SceneLoadCommit::OnSceneLoaded(int) {
    Data::CommitPending();
}

} // namespace game
