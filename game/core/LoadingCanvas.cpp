/*
 * Drives a scene load from start to finish behind the loading panel. LoadLevel and LoadScene each
 * replace the sequence held in running_ with a new NewScene, which brings the manager's object
 * into view, shows the panel with a hint, copies the load's progress to the bar each frame and
 * ends in FinishLoad. FinishLoad returns the panel and the manager to idle and brings back the
 * game UI. The hints come from the list that Awake fills.
 */
#include "game/core/LoadingCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAssets.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/ScreenSwitcher.h"
#include "game/save/TextDatabase.h"

namespace game {

BRIMBLE_COMPONENT(LoadingCanvas);

void LoadingCanvas::Describe(engine::Fields<LoadingCanvas>& f) {
    f.Public("progress", &LoadingCanvas::progress)
        .Public("loadingPanelGroup", &LoadingCanvas::loadingPanelGroup)
        .Public("textHint", &LoadingCanvas::textHint)
        .Private("hintLines", &LoadingCanvas::hintLines)
        .Method("LoadLevel", &LoadingCanvas::LoadLevel)
        .Method("LoadScene", &LoadingCanvas::LoadScene)
        .Method("Reset", &LoadingCanvas::Reset);
}

void LoadingCanvas::Awake() {
    Reset();
    ReadHints();
}

void LoadingCanvas::ReadHints() {
    std::string text;
    if (!engine::TextAssets::Load("Hints", text)) {
        // An empty list makes RandomHint return an empty string, so the panel still opens, with a
        // blank hint.
        hintLines.clear();
        engine::Log::Info(
            "loading screen: no text asset \"Hints\" (assets/text/Hints.txt), loading without hints");
        return;
    }
    hintLines = SplitTextLines(text); // a carriage return before a line feed stays in its line
    if (text.empty())
        engine::Log::Info("loading screen: the text asset \"Hints\" is empty, loading without hints");
}

std::string LoadingCanvas::RandomHint() const {
    if (hintLines.empty()) return {};
    // the piece after the last line feed is never shown: empty when the text ends with one
    int last = int(hintLines.size()) - 1;
    // The upper bound is left out of the draw: "a\nb\n" splits into "a", "b" and an empty piece,
    // last is 2, and index 0 or 1 is picked.
    return hintLines[size_t(engine::Random::Global().Range(0, last))];
}

void LoadingCanvas::Reset() {
    if (engine::CanvasGroup* panel = loadingPanelGroup.get()) panel->gameObject().SetActive(false);
    if (engine::Image* bar = progress.get()) bar->fillAmount = 0;
}

void LoadingCanvas::LoadLevel(int levelNum) {
    // Stopped first, since an older sequence left running would also write the bar and call
    // FinishLoad, hiding the panel during the new load.
    running_.Stop();
    running_ = StartSequence(NewScene({}, levelNum));
}

void LoadingCanvas::LoadScene(std::string levelName) {
    running_.Stop();
    running_ = StartSequence(NewScene(std::move(levelName)));
}

void LoadingCanvas::ShowPanel() {
    if (engine::Text* hint = textHint.get()) hint->text = RandomHint();
    if (engine::CanvasGroup* panel = loadingPanelGroup.get()) {
        panel->gameObject().SetActive(true);
        panel->blocksRaycasts = true;
    }
}

// The name is taken by value so that the coroutine's frame owns it across suspensions.
engine::Sequence LoadingCanvas::NewScene(std::string levelName, int levelNum) {
    // An empty name means a load by index, which is why LoadLevel passes {}.
    const bool byIndex = levelName.empty();
    BrimbleSceneManager* manager = BrimbleSceneManager::inst();
    if (manager) manager->_ShowBrimbleSceneManager();
    engine::Log::Info(byIndex ? "loading level:" + std::to_string(levelNum) : "loading scene:" + levelName);
    ShowPanel();

    auto load = byIndex ? engine::SceneManager::LoadSceneAsync(levelNum)
                        : engine::SceneManager::LoadSceneAsync(levelName);
    // A load that is already done skips the loop and finishes without waiting a frame.
    while (!load->isDone) {
        if (engine::Image* bar = progress.get()) bar->fillAmount = load->progress;
        co_await engine::NextFrame();
    }
    FinishLoad(byIndex, levelNum, load->error.empty());
}

void LoadingCanvas::FinishLoad(bool byIndex, int levelNum, bool loaded) {
    // a refused load (logged by the loader) is no new level, but the screen still goes back to idle
    if (loaded && byIndex && !engine::Application::isEditor()) {
        engine::Log::Info("ANALITIKA: Saljem NewLevel:LevelNumber:" + std::to_string(levelNum));
        // Index loads include the main menu, so LoadMenu sends LevelNumber 0; cut-scenes load by
        // name and send nothing.
        engine::Analytics::CustomEvent("NewLevel", {{"LevelNumber", engine::Value(levelNum)}});
    }
    Reset();
    // Looked up again because NewScene's pointer dates from before the scene change.
    if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->_HideBrimbleSceneManager();
    screen_switcher::ShowGameUI();
}

} // namespace game
