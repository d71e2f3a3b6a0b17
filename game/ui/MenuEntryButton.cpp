/*
 * Turns a press into a level load by parsing the child label at that moment, so a label changed at
 * run time takes effect at the next press.
 */
#include "game/ui/MenuEntryButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/BrimbleSceneManager.h"

#include <charconv>

namespace game {

BRIMBLE_COMPONENT(MenuEntryButton);

void MenuEntryButton::Describe(engine::Fields<MenuEntryButton>& f) {
    f.Method("Clicked", &MenuEntryButton::Clicked);
}

int MenuEntryButton::Level() const {
    auto* label = gameObject().GetComponentInChildren<engine::Text>(true);
    if (!label) return -1;
    const std::string& s = label->text;
    int level = -1;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), level);
    // The number must fill the whole label: "12" gives 12, while "12a" stops early and an empty
    // label fails to parse, both giving -1.
    if (error != std::errc() || end != s.data() + s.size()) return -1;
    return level;
}

void MenuEntryButton::Clicked() {
    int level = Level();
    // Tests for all negatives, not just -1, because a label such as "-3" parses successfully.
    if (level < 0) {
        auto* label = gameObject().GetComponentInChildren<engine::Text>(true);
        engine::Log::Error("MenuEntryButton \"" + gameObject().path() + "\": the label \"" +
                               (label ? label->text : std::string()) + "\" is not a level number",
                           &gameObject());
        return;
    }
    if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->LoadLevel(level);
}

} // namespace game
