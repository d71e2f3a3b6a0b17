/*
 * Fills the list once, in Start: it checks the parent, loads the prototype and clones it in
 * ascending order. If the parent or the prototype is missing, it stops before creating any entry.
 */
#include "game/ui/MenuList.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"

namespace game {

BRIMBLE_COMPONENT(MenuList);

void MenuList::Describe(engine::Fields<MenuList>& f) {
    f.Public("entry", &MenuList::entry).Public("content", &MenuList::content);
}

void MenuList::Start() {
    engine::Object* parent = content.get();
    if (!parent) {
        engine::Log::Error("MenuList \"" + gameObject().path() + "\": content is not set; no entries",
                           &gameObject());
        return;
    }
    const engine::Object* prototype = engine::Resources::Load(entry);
    if (!prototype) return; // the loader named the template
    for (int n = 1; n <= kEntries; ++n) {
        engine::Object& copy = engine::Instantiate(*prototype, {0, 0, 0}, 0, parent);
        copy.name = "Entry" + std::to_string(n);
        // This text is also the entry's data: MenuEntryButton parses it to learn its level, so
        // added words such as "Level 3" would stop the button from loading anything.
        if (auto* label = copy.GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(n);
    }
}

} // namespace game
