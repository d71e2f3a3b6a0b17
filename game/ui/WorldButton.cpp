/*
 * Decides at Start whether its world is open and, if so, swaps the lock for the caption. From then
 * on ChooseWorld goes by the lock object's state, not by the saved progress: a locked world shows
 * a message, an open one opens the level chooser.
 */
#include "game/ui/WorldButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/save/Data.h"
#include "game/ui/DialogManager.h"
#include "game/ui/WorldChooser.h"

namespace game {

BRIMBLE_COMPONENT(WorldButton);

void WorldButton::Describe(engine::Fields<WorldButton>& f) {
    f.Public("world", &WorldButton::world)
        .Public("lockObject", &WorldButton::lockObject)
        .Public("textObject", &WorldButton::textObject)
        .Method("ChooseWorld", &WorldButton::ChooseWorld)
        .Method("DisableLock", &WorldButton::DisableLock);
}

bool WorldButton::IsWorldOpen(int w) {
    if (w == 0) return true;
    const int first = FirstLevelOfWorld(w);
    // For world 2 the level is 10 * 2 + 6 = 26. The build is checked first, so the unlock state of
    // a level outside it is not asked for.
    return Data::IsLevelInBuild(first) && Data::GetLevelUnlocked(first);
}

void WorldButton::Start() {
    if (IsWorldOpen(world)) DisableLock();
}

void WorldButton::DisableLock() {
    if (engine::Object* lock = lockObject.get()) lock->SetActive(false);
    if (engine::Object* text = textObject.get()) text->SetActive(true);
}

bool WorldButton::locked() const {
    const engine::Object* lock = lockObject.get();
    // A button without a lock object counts as unlocked.
    return lock && lock->activeSelf();
}

void WorldButton::ChooseWorld() {
    if (locked()) {
        if (DialogManager* dialogs = DialogManager::inst())
            dialogs->ShowInfo(Data::TextOrKey("WorldLocked", &gameObject()));
        return;
    }
    if (WorldChooser* chooser = gameObject().world().FindObjectOfType<WorldChooser>(true))
        chooser->ShowLevelChooser(world);
}

} // namespace game
