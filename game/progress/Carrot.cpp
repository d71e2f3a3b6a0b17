/*
 * Publishes the carrot's ID as a field and, at start, destroys the carrot's object when the save
 * data already marks that ID as collected.
 */
#include "game/progress/Carrot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(Carrot);

void Carrot::Describe(engine::Fields<Carrot>& f) {
    f.Public("id", &Carrot::id);
}

void Carrot::Start() {
    int level = engine::SceneManager::GetActiveSceneBuildIndex();
    // The build-list test comes first, so a scene outside the list never asks for a carrot's
    // status.
    if (Data::IsLevelInBuild(level) && Data::GetCarrotStatus(level, id)) world().Destroy(gameObject());
}

} // namespace game
