#pragma once
// ButtonClickSounds: every button and switch below this object ticks when pressed (the menu's
// buttons, made before this component starts).
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"

namespace game {

class ButtonClickSounds : public engine::Behaviour {
public:
    engine::AudioClipAsset sound; // set in the scene file (sfx/ui_click)

    void Start() override;
    static void Describe(engine::Fields<ButtonClickSounds>& f);
};

} // namespace game
