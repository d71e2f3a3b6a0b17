#pragma once
// DebugPanel: the testers' panel, opened from the pause screen in a --debug run only: lock or
// unlock every level, unlock the first n (the slider), unlimited farts, 1000 gold and the
// frame-rate display. Without --debug every operation refuses with one log line.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Slider;
class Text;
} // namespace engine

namespace game {

class DebugPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txt;      // the slider's value
    engine::Ref<engine::Slider> slider; // how many entries UnlockFirst unlocks
    engine::Ref<engine::Object> worldChooser;
    engine::Ref<engine::Object> fpsDisplay; // the frame-rate display, switched by ToggleFps

    void LockAllLevels();
    void UnlockAllLevels();
    void UnlockFirst();
    void UnlimitedFarts();
    void AddCoins();
    void SliderValue();
    void ToggleFps();
    void CloseDebugScreen();

    void Start() override;
    static void Describe(engine::Fields<DebugPanel>& f);

private:
    bool Allowed(const char* what) const;
    void LoadMenu();
};

} // namespace game
