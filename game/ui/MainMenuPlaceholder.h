#pragma once
// MainMenuPlaceholder: the main menu's stand-in until the menus are built: its Play button
// starts the game at level 1 (through the cut-scene that introduces it, the first time).
#include "engine/core/Component.h"

namespace game {

class MainMenuPlaceholder : public engine::Behaviour {
public:
    // Bound to the Play button's onClick in the scene file.
    void Play();
    static void Describe(engine::Fields<MainMenuPlaceholder>& f);
};

} // namespace game
