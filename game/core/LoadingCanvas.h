#pragma once
// LoadingCanvas: the loading screen that performs every scene load. While a load runs it shows
// a full-screen panel that blocks touches, a random hint and a progress bar following the load;
// when the new scene is ready it reports a level load to analytics, hides the panel, parks the
// scene manager and lets the screen switcher show or hide the HUD.
//
// It lives on the scene manager's object, kept across loads, so its sequence runs on across the
// change of scene. A load started while another runs replaces it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

class LoadingCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::Image> progress;                // filled from 0 to 1
    engine::Ref<engine::CanvasGroup> loadingPanelGroup; // shown while loading
    engine::Ref<engine::Text> textHint;
    std::vector<std::string> hintLines; // the "Hints" text split at every line feed

    // The loading sequence: by name when levelName is not empty, else by build index levelNum.
    engine::Sequence NewScene(std::string levelName, int levelNum = 0);
    void LoadLevel(int levelNum);
    void LoadScene(std::string levelName);
    // Hides the panel and empties the progress bar.
    void Reset();
    // One of the hint lines, never the piece after the last line feed; empty without hints.
    std::string RandomHint() const;
    // A load is running (from its start until the screen is idle again).
    bool loading() const { return running_.IsRunning(); }

    void Awake() override;
    static void Describe(engine::Fields<LoadingCanvas>& f);

private:
    void ShowPanel();
    void FinishLoad(bool byIndex, int levelNum, bool loaded);
    void ReadHints();

    engine::SequenceHandle running_;
};

} // namespace game
