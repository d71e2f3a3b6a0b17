#pragma once
// StartGame: the start marker of a level. Before its first frame it sets the world speed back
// to 1, lets the screen switcher show the HUD, makes the pause screen (template "UtilsScreen")
// when the level has none and puts the player character (the object tagged "Player") on the marker.
#include "engine/core/Component.h"

namespace game {

class StartGame : public engine::Behaviour {
public:
    void Start() override;
    static void Describe(engine::Fields<StartGame>& f);
};

} // namespace game
