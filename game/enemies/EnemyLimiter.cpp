/*
 * Switches off one named child at the start, and does nothing when the object has no such child.
 */
#include "game/enemies/EnemyLimiter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

BRIMBLE_COMPONENT(EnemyLimiter);

void EnemyLimiter::Start() {
    if (engine::Object* image = transform().Find("TmpImage")) image->SetActive(false);
}

} // namespace game
