/*
 * Hooks one shared listener to the buttons and toggles found below this object at Start; controls
 * added later stay silent.
 */
#include "game/ui/ButtonClickSounds.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"

#include <vector>

namespace game {

BRIMBLE_COMPONENT(ButtonClickSounds);

void ButtonClickSounds::Describe(engine::Fields<ButtonClickSounds>& f) {
    f.Public("sound", &ButtonClickSounds::sound);
}

void ButtonClickSounds::Start() {
    engine::Ref<ButtonClickSounds> self(this);
    // Takes a value it ignores, so the same function suits a click and a toggle's change. It holds
    // a reference because a control may outlive this component, and reads sound at each press.
    auto tick = [self](const engine::Value&) {
        if (ButtonClickSounds* s = self.get()) SoundManager::Play(s->sound, s->gameObject());
    };
    std::vector<engine::Button*> buttons;
    gameObject().GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) b->onClick.AddListener(tick);
    std::vector<engine::Toggle*> toggles;
    gameObject().GetComponentsInChildren(toggles, true);
    for (engine::Toggle* t : toggles) t->onValueChanged.AddListener(tick);
}

} // namespace game
