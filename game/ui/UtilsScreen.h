#pragma once
// UtilsScreen: the pause screen of a level. Escape, the gamepad's Start ("Pause" in
// assets/input.json) or the HUD's pause button toggle it; while it shows, the time scale is 0 and
// the main camera's view is blurred behind it. Its buttons resume, restart from the checkpoint lit
// last (from the level's start without one), reload the level or quit to the world map; each of
// them un-pauses first, so the next scene starts at time scale 1. With --debug it also opens the
// debug panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputSystem;
class Object;
} // namespace engine

namespace game {

class UtilsScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Object> pausePanel;  // the pause screen
    engine::Ref<engine::Object> debugButton; // shown only in a --debug run
    engine::Ref<engine::Object> debugPanel;  // opened by debugButton
    bool paused = false;

    void SetPause(bool set);
    void Pause() { SetPause(true); }
    void UnPause() { SetPause(false); }
    void TogglePause() { SetPause(!paused); }
    void ResetPlayer();
    void ReloadLevel();
    void QuitToMenu();
    void ToggleBlur();
    void OpenDebugPanel();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<UtilsScreen>& f);

private:
    void SetBlur(bool on);
    engine::InputSystem* input_ = nullptr;
};

} // namespace game
