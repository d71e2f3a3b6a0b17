#pragma once
// BrimbleSceneManager: every change of scene goes through this run-long singleton. It knows how
// the scenes are numbered (0 the main menu, 1 to MaxLevels() the levels, then numberCutscenes
// entries that are not levels; the cut-scenes load by name), plays each cut-scene once before the
// level it introduces, and hands every load to its LoadingCanvas.
//
// The object sits at hidePos while no load runs, so its loading screen is out of view and out of
// reach, and at the origin while one runs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/save/LevelCount.h"

#include <string>
#include <string_view>

namespace game {

class LoadingCanvas;

class BrimbleSceneManager : public engine::Behaviour, public LevelCount {
public:
    static constexpr std::string_view CUTSCENE = "CutScene_";
    static constexpr std::string_view MAINMENU = "MainMenu";

    engine::Ref<LoadingCanvas> loadingCanvas; // performs every load; set on the template
    int numberCutscenes = 1;                  // entries at the end of the build list that are not levels
    int tutorialLevelsCount = 15;             // highest level number that is a tutorial level
    engine::Vec3 hidePos{40000, -40000, 0};

    // The registered instance, made from the template "BrimbleSceneManager" on first use; null
    // only when there is no world or the template cannot be made (logged).
    static BrimbleSceneManager* inst();

    // Loads level newLevel through the loading screen (0: the main menu), first playing the
    // cut-scene due before levels 1, 16 and 26 when it has not been played.
    void LoadLevel(int newLevel);
    void LoadMenu();
    // The level after the current one, or the main menu after the last level; never a cut-scene.
    void LoadNextLevel();
    // The current scene again at the end of this frame, without the loading screen.
    void ReloadLevel();

    // Scenes in the build − numberCutscenes − 1; the save store counts its level records by it.
    int MaxLevels() const override;
    bool IsMainMenu() const;
    // True in a scene named with "test", false in the main menu and in cut-scenes, else true.
    bool IsLevel() const;
    bool IsTutorialLevel() const;
    int GetCurrentLevelNumber() const;  // the current build index (-1 for a scene loaded by name)
    int GetCurrentRecipeNumber() const; // (level − 1) / 5
    std::string GetCurrentLevelName() const;

    // The same rules over a scene name, for callers that have no instance at hand.
    static bool IsMainMenuName(std::string_view sceneName);
    static bool IsLevelName(std::string_view sceneName);

    void _LoadLevel(int newLevel);
    // Marks cut-scene num as played, then loads the scene "CutScene_" + num.
    void _LoadCutscene(int num);
    void _ShowBrimbleSceneManager();
    void _HideBrimbleSceneManager();

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<BrimbleSceneManager>& f);

private:
    // The loading screen, or null with one error line naming the template's missing field.
    LoadingCanvas* Canvas();
};

} // namespace game
