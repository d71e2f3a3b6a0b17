#include "game/core/StartGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/core/GlobalSettings.h"
#include "game/core/ScreenSwitcher.h"

namespace game {

BRIMBLE_COMPONENT(StartGame);

namespace {

constexpr const char* kPauseScreen = "UtilsScreen";

// A level that places no pause screen of its own gets the template's, so that Escape and the
// HUD's pause button pause every level (a missing template is logged by the load).
void EnsurePauseScreen(engine::World& world) {
    if (world.Find(kPauseScreen)) return;
    if (engine::Object* prototype = engine::Resources::Load(kPauseScreen)) engine::Instantiate(*prototype);
}

} // namespace

// no fields: the marker's position is all it has
void StartGame::Describe(engine::Fields<StartGame>&) {}

void StartGame::Start() {
    // a slow motion running when the last level ended must not carry into this one
    if (GlobalSettings* settings = GlobalSettings::inst()) settings->SetSpeed(1);
    screen_switcher::ShowGameUI();
    EnsurePauseScreen(world());
    if (engine::Object* player = world().FindWithTag("Player"))
        player->transform().SetPosition(transform().position());
}

} // namespace game
