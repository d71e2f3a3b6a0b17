#include "game/core/StartGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/GlobalSettings.h"
#include "game/core/ScreenSwitcher.h"

namespace game {

BRIMBLE_COMPONENT(StartGame);

// no fields: the marker's position is all it has
void StartGame::Describe(engine::Fields<StartGame>&) {}

void StartGame::Start() {
    // a slow motion running when the last level ended must not carry into this one
    if (GlobalSettings* settings = GlobalSettings::inst()) settings->SetSpeed(1);
    screen_switcher::ShowGameUI();
    if (engine::Object* player = world().FindWithTag("Player"))
        player->transform().SetPosition(transform().position());
}

} // namespace game
