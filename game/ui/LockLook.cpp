/*
 * Writes the open or locked state into a button's widget and its two optional panels. Pressable
 * reads that state back from the widget alone, and a button without one counts as not pressable.
 */
#include "game/ui/LockLook.h"

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace game::lock_look {

void Set(engine::Object& button, engine::Object* openPanel, engine::Object* lock, bool open) {
    if (auto* widget = button.GetComponentInChildren<engine::Selectable>(true)) widget->interactable = open;
    if (openPanel) openPanel->SetActive(open);
    if (lock) lock->SetActive(!open);
}

bool Pressable(const engine::Object& button) {
    const auto* widget = button.GetComponentInChildren<engine::Selectable>(true);
    return widget && widget->interactable;
}

} // namespace game::lock_look
