#pragma once
// UIManager: the screen switcher, a run-long singleton made from the template "UIManager". It
// stands in for the HUD's screen switcher until the HUD is built: ShowGameUI decides whether the
// HUD belongs on screen (in levels) and remembers it, with no HUD to show yet. Core, a folder
// below, makes it by its template's name and calls ShowGameUI by name (game/core/ScreenSwitcher.h).
#include "engine/core/Component.h"

namespace game {

class UIManager : public engine::Behaviour {
public:
    // The registered instance, made from the template "UIManager" on first use.
    static UIManager* inst();

    // Shows the HUD when the current scene is a level and hides it elsewhere.
    void ShowGameUI();

    // Whether the last ShowGameUI put the HUD on screen.
    bool gameUIShown() const { return gameUIShown_; }

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<UIManager>& f);

private:
    bool gameUIShown_ = false;
};

} // namespace game
