#include "game/core/PlaceholderLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/core/BrimbleSceneManager.h"

namespace game {

BRIMBLE_COMPONENT(PlaceholderLevel);

void PlaceholderLevel::Describe(engine::Fields<PlaceholderLevel>& f) {
    f.Private("used", &PlaceholderLevel::used_);
}

void PlaceholderLevel::OnTriggerEnter(engine::Collider& other) {
    engine::Object& hit = other.gameObject();
    // the character's collider may sit on a child of the tagged object
    if (used_ || !enabled() || !(hit.CompareTag("Player") || hit.transform().root()->CompareTag("Player")))
        return;
    used_ = true;
    if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->LoadNextLevel();
}

} // namespace game
