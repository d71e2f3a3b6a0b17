/*
 * Opens and closes the level chooser over the world map by moving it between the origin and
 * hidePos, with the camera's blur switched to match. Start puts the chooser at hidePos, and
 * levelChooserShown asks the placement helper, so no separate flag has to be kept in step. The
 * background object follows this component's own enabling and disabling.
 */
#include "game/ui/WorldChooser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/BlurEffect.h"
#include "game/core/GlobalSettings.h"
#include "game/ui/LevelChooser.h"
#include "game/ui/ScreenPlacement.h"

namespace game {

BRIMBLE_COMPONENT(WorldChooser);

void WorldChooser::Describe(engine::Fields<WorldChooser>& f) {
    f.Public("levelChooser", &WorldChooser::levelChooser)
        .Public("debugPanel", &WorldChooser::debugPanel)
        .Public("worldChooserBackground", &WorldChooser::worldChooserBackground)
        .Public("blurCamera", &WorldChooser::blurCamera)
        .Public("hidePos", &WorldChooser::hidePos)
        .Method("ShowLevelChooser", &WorldChooser::ShowLevelChooser)
        .Method("ChooseWorld", &WorldChooser::ChooseWorld)
        .Method("HideLevelChooser", &WorldChooser::HideLevelChooser)
        .Method("UnlockFirstLevel", &WorldChooser::UnlockFirstLevel)
        .Method("FlipDebugPanel", &WorldChooser::FlipDebugPanel);
}

void WorldChooser::Start() {
    if (LevelChooser* chooser = levelChooser.get()) menu_screen::Place(chooser->gameObject(), hidePos);
}

void WorldChooser::OnEnable() {
    if (engine::Object* background = worldChooserBackground.get()) background->SetActive(true);
}

void WorldChooser::OnDisable() {
    if (engine::Object* background = worldChooserBackground.get()) background->SetActive(false);
}

void WorldChooser::ShowLevelChooser(int inWorld) {
    LevelChooser* chooser = levelChooser.get();
    if (!chooser) return;
    // Init comes before the move, so the chooser is already set to the requested world when it
    // reaches the screen.
    chooser->Init(inWorld);
    menu_screen::Place(chooser->gameObject(), {0, 0, 0});
    SetBlur(true);
}

void WorldChooser::HideLevelChooser() {
    if (LevelChooser* chooser = levelChooser.get()) {
        menu_screen::Place(chooser->gameObject(), hidePos);
        // Runs after the chooser has been moved away; the blur below is cleared even when no
        // chooser is set.
        chooser->HideAll();
    }
    SetBlur(false);
}

void WorldChooser::UnlockFirstLevel() {
    // Only Init is called: the chooser stays where it is and the blur does not change.
    if (LevelChooser* chooser = levelChooser.get()) chooser->Init(0);
}

void WorldChooser::FlipDebugPanel() {
    if (!GlobalSettings::debugTools) return;
    if (engine::Object* panel = debugPanel.get()) panel->SetActive(!panel->activeSelf());
}

bool WorldChooser::levelChooserShown() const {
    const LevelChooser* chooser = levelChooser.get();
    return chooser && menu_screen::Shown(chooser->gameObject());
}

void WorldChooser::SetBlur(bool on) {
    // Switches an effect the camera already has and, without a camera or an effect, does nothing;
    // none is added here.
    if (engine::Object* camera = blurCamera.get())
        if (auto* blur = camera->GetComponent<engine::BlurEffect>()) blur->SetEnabled(on);
}

} // namespace game
