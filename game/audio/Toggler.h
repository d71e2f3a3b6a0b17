#pragma once
// Toggler: the music or sound switch of the options screen. It sits on an object with a Toggle
// widget whose value change is bound to UpdateState; it stores the choice and switches the player.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class Toggler : public engine::Behaviour {
public:
    enum class ToggleType { MUSIC = 0, SOUND = 1 };

    ToggleType myType = ToggleType::MUSIC; // set in the level editor
    engine::Ref<engine::Object> on;        // shown while the switch is on
    engine::Ref<engine::Object> off;       // shown while the switch is off
    bool state = true;

    // Stores the flag of this switch's type, switches the music or sound player, then shows
    // `on` or `off`.
    void UpdateState(bool newState);

    static void Describe(engine::Fields<Toggler>& f);
    // Reads the stored flag and sets the Toggle widget on this object to it.
    void Start() override;
};

} // namespace game
