/*
 * Pauses and resumes the level and carries out the pause screen's commands. SetPause is the one
 * place where the panel, the paused flag, the time scale and the blur change together; Pause,
 * UnPause and TogglePause all go through it. The commands that restart or leave the level call
 * UnPause before they act. Start must run before Update can react, since it fetches the input
 * system.
 */
#include "game/ui/UtilsScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/GlobalSettings.h"
#include "game/player/HealthTargets.h"
#include "game/player/PlayerCharacter.h"
#include "game/save/Data.h"
#include "game/ui/EndGame.h"

namespace game {

BRIMBLE_COMPONENT(UtilsScreen);

void UtilsScreen::Describe(engine::Fields<UtilsScreen>& f) {
    f.Public("pausePanel", &UtilsScreen::pausePanel)
        .Public("debugButton", &UtilsScreen::debugButton)
        .Public("debugPanel", &UtilsScreen::debugPanel)
        .Public("paused", &UtilsScreen::paused)
        .Method("SetPause", &UtilsScreen::SetPause)
        .Method("Pause", &UtilsScreen::Pause)
        .Method("UnPause", &UtilsScreen::UnPause)
        .Method("TogglePause", &UtilsScreen::TogglePause)
        .Method("ResetPlayer", &UtilsScreen::ResetPlayer)
        .Method("ReloadLevel", &UtilsScreen::ReloadLevel)
        .Method("QuitToMenu", &UtilsScreen::QuitToMenu)
        .Method("ToggleBlur", &UtilsScreen::ToggleBlur)
        .Method("OpenDebugPanel", &UtilsScreen::OpenDebugPanel);
}

void UtilsScreen::Start() {
    input_ = &world().GetService<engine::InputSystem>();
    // Set directly, not through SetPause, so starting the screen leaves the time scale and the
    // camera's blur alone.
    paused = false;
    if (engine::Object* panel = pausePanel.get()) panel->SetActive(false);
    if (engine::Object* panel = debugPanel.get()) panel->SetActive(false);
    if (engine::Object* button = debugButton.get()) button->SetActive(GlobalSettings::debugTools);
}

void UtilsScreen::Update() {
    if (!input_ || !input_->GetButtonDown("Pause")) return;
    // Once the level has ended the results screen has the keys; looked up only on a press.
    const EndGame* exit = world().FindObjectOfType<EndGame>();
    // The finished flag is tested as well as the object, since an EndGame can be in the level long
    // before the level ends.
    if (exit && exit->finished) return;
    TogglePause();
}

// A pause screen that goes while paused (its level unloads) leaves the time running.
void UtilsScreen::OnDestroy() {
    if (paused) engine::Time::SetTimeScale(1);
}

void UtilsScreen::SetPause(bool set) {
    if (engine::Object* panel = pausePanel.get()) panel->SetActive(set);
    // The debug panel closes with the pause screen, but pausing does not open it.
    if (!set)
        if (engine::Object* panel = debugPanel.get()) panel->SetActive(false);
    paused = set;
    // Writes 0 or 1 outright; an earlier scale is neither saved nor restored.
    engine::Time::SetTimeScale(set ? 0 : 1);
    SetBlur(set);
}

void UtilsScreen::ResetPlayer() {
    UnPause();
    // From the checkpoint lit last, which puts the whole level back; from the start without one.
    RespawnPoint* checkpoint = HealthTargets::Of(world()).latestCheckpoint();
    // The tests run left to right, so LoadPosition is tried only on a checkpoint with a saved
    // position. If it fails, the code goes on to reset the character from the start.
    if (checkpoint && checkpoint->HasSavePosition() && checkpoint->LoadPosition()) return;
    if (engine::Object* player = world().FindWithTag("Player"))
        if (auto* character = player->GetComponent<PlayerCharacter>())
            character->ResetPlayer(std::nullopt, false);
}

void UtilsScreen::ReloadLevel() {
    // Un-pausing comes first because the time scale belongs to the engine, not to this scene, and
    // the reloaded level would otherwise begin at 0.
    UnPause();
    if (BrimbleSceneManager* scenes = BrimbleSceneManager::inst()) scenes->ReloadLevel();
}

void UtilsScreen::QuitToMenu() {
    // Set before the load, so that the flag is already in place when the menu scene starts.
    Data::SetMapFlag(true); // the menu opens on the world map
    UnPause();
    if (BrimbleSceneManager* scenes = BrimbleSceneManager::inst()) scenes->LoadLevel(0);
}

void UtilsScreen::ToggleBlur() {
    engine::Camera* camera = engine::Camera::main();
    auto* blur = camera ? camera->GetComponent<engine::BlurEffect>() : nullptr;
    // With no camera or no blur effect this asks for false, which changes nothing: toggling never
    // adds the effect.
    SetBlur(blur && !blur->enabled());
}

void UtilsScreen::SetBlur(bool on) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    auto* blur = camera->GetComponent<engine::BlurEffect>();
    // The effect is added the first time blur is wanted and only disabled afterwards, so later
    // pauses reuse it. Turning blur off on a camera without one adds nothing.
    if (!blur && on) {
        blur = &camera->gameObject().AddComponent<engine::BlurEffect>();
        blur->strength = 0.8f; // soft enough that the screen in front reads at once
    }
    if (blur) blur->SetEnabled(on);
}

void UtilsScreen::OpenDebugPanel() {
    // Checked here as well as in Start, because the method is also bound by name and can be called
    // without the button.
    if (!GlobalSettings::debugTools) return; // testers only
    if (engine::Object* panel = debugPanel.get()) panel->SetActive(true);
}

} // namespace game
