/*
 * Decides which scene comes next and passes the load to the LoadingCanvas through _LoadLevel or
 * _LoadCutscene; ReloadLevel instead calls the engine's SceneManager directly. LoadLevel consults
 * the cut-scene table first, while LoadMenu and LoadNextLevel go straight to _LoadLevel. The
 * current position is not stored here: the level number and scene name are read from the world on
 * each call.
 */
#include "game/core/BrimbleSceneManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/Singleton.h"
#include "game/save/Data.h"

#include <array>

namespace game {

BRIMBLE_COMPONENT(BrimbleSceneManager);

namespace {

// The cut-scene that plays once before the level it introduces.
struct CutsceneEntry {
    int level;
    int cutscene;
};
// The second number is the suffix of the scene name: the entry {16, 2} plays "CutScene_2" ahead of
// level 16.
constexpr std::array<CutsceneEntry, 3> kCutscenes{{{1, 1}, {16, 2}, {26, 3}}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

void BrimbleSceneManager::Describe(engine::Fields<BrimbleSceneManager>& f) {
    f.Public("loadingCanvas", &BrimbleSceneManager::loadingCanvas)
        .Public("numberCutscenes", &BrimbleSceneManager::numberCutscenes)
        .Public("tutorialLevelsCount", &BrimbleSceneManager::tutorialLevelsCount)
        .Public("hidePos", &BrimbleSceneManager::hidePos)
        .Method("LoadLevel", &BrimbleSceneManager::LoadLevel)
        .Method("LoadMenu", &BrimbleSceneManager::LoadMenu)
        .Method("LoadNextLevel", &BrimbleSceneManager::LoadNextLevel)
        .Method("ReloadLevel", &BrimbleSceneManager::ReloadLevel);
}

BrimbleSceneManager* BrimbleSceneManager::inst() {
    return Singleton<BrimbleSceneManager>::Get("BrimbleSceneManager");
}

void BrimbleSceneManager::Awake() {
    // The level count is registered only when Register returns true, so an instance it turns down
    // does not supply MaxLevels().
    if (Singleton<BrimbleSceneManager>::Register(*this)) LevelCount::Register(*this, world());
}

void BrimbleSceneManager::OnDestroy() {
    Singleton<BrimbleSceneManager>::Unregister(*this);
}

LoadingCanvas* BrimbleSceneManager::Canvas() {
    LoadingCanvas* canvas = loadingCanvas.get();
    if (!canvas)
        engine::Log::Error("BrimbleSceneManager \"" + gameObject().path() +
                               "\" field \"loadingCanvas\": no loading screen, nothing loads",
                           &gameObject());
    return canvas;
}

void BrimbleSceneManager::LoadLevel(int newLevel) {
    // LoadLevel(16) with cut-scene 2 unplayed goes to _LoadCutscene(2), which marks it; the next
    // LoadLevel(16) finds no match and loads the level.
    for (const CutsceneEntry& e : kCutscenes)
        if (e.level == newLevel && !Data::HasAnimationPlayed(e.cutscene)) return _LoadCutscene(e.cutscene);
    _LoadLevel(newLevel);
}

void BrimbleSceneManager::LoadMenu() {
    _LoadLevel(0);
}

void BrimbleSceneManager::LoadNextLevel() {
    int current = GetCurrentLevelNumber();
    int count = engine::SceneManager::sceneCountInBuildSettings();
    // With 32 scenes in the build and numberCutscenes 1, the last level is 30, the same number
    // MaxLevels() gives. A scene with index -1 leads to 0, the main menu.
    if (current == count - 1 - numberCutscenes)
        _LoadLevel(0);
    else
        _LoadLevel(current + 1);
}

void BrimbleSceneManager::ReloadLevel() {
    int current = GetCurrentLevelNumber();
    // a scene outside the build list (a cut-scene, a test scene) has no index to reload by
    if (current >= 0)
        engine::SceneManager::LoadScene(current);
    else
        engine::SceneManager::LoadScene(GetCurrentLevelName());
    // the HUD's transition screen is hidden here once the HUD is built
}

int BrimbleSceneManager::MaxLevels() const {
    return engine::SceneManager::sceneCountInBuildSettings() - numberCutscenes - 1;
}

bool BrimbleSceneManager::IsMainMenuName(std::string_view sceneName) {
    return Contains(sceneName, MAINMENU);
}

bool BrimbleSceneManager::IsLevelName(std::string_view sceneName) {
    // Tested first, so "test" wins even in a name that also holds MAINMENU or CUTSCENE. The match
    // is case-sensitive.
    if (Contains(sceneName, "test")) return true;
    if (IsMainMenuName(sceneName)) return false;
    return !Contains(sceneName, CUTSCENE);
}

bool BrimbleSceneManager::IsMainMenu() const {
    return IsMainMenuName(world().sceneName);
}

bool BrimbleSceneManager::IsLevel() const {
    return IsLevelName(world().sceneName);
}

bool BrimbleSceneManager::IsTutorialLevel() const {
    // IsLevel() keeps out the main menu, whose index 0 would pass the comparison; a test scene
    // with index -1 does count as tutorial.
    return IsLevel() && GetCurrentLevelNumber() <= tutorialLevelsCount;
}

int BrimbleSceneManager::GetCurrentLevelNumber() const {
    return world().sceneBuildIndex;
}

int BrimbleSceneManager::GetCurrentRecipeNumber() const {
    // Integer division groups levels by five: 1 to 5 give 0, 6 to 10 give 1.
    return (GetCurrentLevelNumber() - 1) / 5;
}

std::string BrimbleSceneManager::GetCurrentLevelName() const {
    return world().sceneName;
}

void BrimbleSceneManager::_LoadLevel(int newLevel) {
    if (LoadingCanvas* canvas = Canvas()) canvas->LoadLevel(newLevel);
}

void BrimbleSceneManager::_LoadCutscene(int num) {
    // marked when it starts loading, so the cut-scene's own LoadLevel at its end loads the level
    Data::SetAnimationPlayed(num);
    if (LoadingCanvas* canvas = Canvas()) canvas->LoadScene(std::string(CUTSCENE) + std::to_string(num));
}

// LoadingCanvas calls this before a load and _HideBrimbleSceneManager once the load has finished.
void BrimbleSceneManager::_ShowBrimbleSceneManager() {
    transform().SetPosition({0, 0, 0});
}

void BrimbleSceneManager::_HideBrimbleSceneManager() {
    transform().SetPosition(hidePos);
}

} // namespace game
