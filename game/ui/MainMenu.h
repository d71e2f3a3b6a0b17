#pragma once
// MainMenu: the main menu scene's controller. It shows either the main screen (title, map,
// settings, shop and credits) or the world map, cross-fades the menu panel and the credits panel,
// grants the starting match on the very first run, and, when the player comes back from a level,
// opens the map or the recipe book that the end of the level asked for (the save store's map and
// recipe flags, which reading clears).
//
// The screen not shown is parked at hidePos (555555, 555555), the shown one sits at showPos. The
// very first press of the map button starts the game at level 1 (through its cut-scene) instead
// of showing the map; later presses show it. A return from a level spends that first press, so
// it opens the map even on a store where the map was never opened.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class CanvasGroup;
class Object;
class RectTransform;
} // namespace engine

namespace game {

class WorldChooser;

class MainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Object> mainScreen;
    engine::Ref<WorldChooser> worldChooser; // only its place is used here
    engine::Ref<engine::CanvasGroup> menuPanel;
    engine::Ref<engine::CanvasGroup> creditsPanel;
    engine::Ref<engine::RectTransform> contentRect; // the credits' scrolling content
    engine::Vec3 hidePos{555555, 555555, 0};
    engine::Vec3 showPos{0, 0, 0};
    float blendTime = 0.5f; // seconds of one fade

    void ShowMainScreen();
    void ShowMap();
    void ShowSettingsPanel() { ShowMainScreen(); }
    void HideSettingsPanel() { ShowMainScreen(); }
    void ShowCredits();
    void CloseCredits();
    void HideCreditsImmediately();
    // One frame later, the recipe book on the recipe of levelIndex.
    void ShowRecipe(int levelIndex);
    void ShowAchievements();
    void ExitGame();
    // The gold shop over the menu.
    void ShowShop();

    bool mapShown() const;
    bool creditsShown() const;

    void Awake() override;
    void Start() override;
    static void Describe(engine::Fields<MainMenu>& f);

private:
    engine::Sequence _ShowCredits();
    engine::Sequence _CloseCredits();
    engine::Sequence _ShowRecipe(int levelIndex);
    engine::Sequence _ShowShop();
    engine::TweenHandle Fade(engine::CanvasGroup* group, float to, float duration);
};

} // namespace game
