/*
 * Carries out the testers' shortcuts on saved levels, coins, beans and the frame-rate display.
 * Operations that change any of these ask Allowed first and return with nothing done when it
 * refuses. The level operations change the stored data and then load the menu. SliderValue and
 * UnlockFirst share the slider: one shows its value, the other uses it as a limit.
 */
#include "game/ui/DebugPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/save/Data.h"
#include "game/save/SaveStore.h"

#include <cstdio>
#include <string>

namespace game {

BRIMBLE_COMPONENT(DebugPanel);

void DebugPanel::Describe(engine::Fields<DebugPanel>& f) {
    f.Public("txt", &DebugPanel::txt)
        .Public("slider", &DebugPanel::slider)
        .Public("worldChooser", &DebugPanel::worldChooser)
        .Public("fpsDisplay", &DebugPanel::fpsDisplay)
        .Method("LockAllLevels", &DebugPanel::LockAllLevels)
        .Method("UnlockAllLevels", &DebugPanel::UnlockAllLevels)
        .Method("UnlockFirst", &DebugPanel::UnlockFirst)
        .Method("UnlimitedFarts", &DebugPanel::UnlimitedFarts)
        .Method("AddCoins", &DebugPanel::AddCoins)
        .Method("SliderValue", &DebugPanel::SliderValue)
        .Method("ToggleFps", &DebugPanel::ToggleFps)
        .Method("CloseDebugScreen", &DebugPanel::CloseDebugScreen);
}

void DebugPanel::Start() {
    SliderValue();
}

bool DebugPanel::Allowed(const char* what) const {
    if (GlobalSettings::debugTools) return true;
    engine::Log::Info(std::string("DebugPanel.") + what + ": only in a --debug run");
    return false;
}

void DebugPanel::LoadMenu() {
    if (BrimbleSceneManager* scenes = BrimbleSceneManager::inst()) scenes->LoadMenu();
}

// Every stored value goes, options and the sealed ones included, as for a new player.
void DebugPanel::LockAllLevels() {
    if (!Allowed("LockAllLevels")) return;
    engine::Prefs& prefs = Data::Store().prefs;
    prefs.DeleteAll();
    prefs.Save();
    Data::FlushCache();
    LoadMenu();
    // Set after the wipe, so the player is left with 666 coins.
    PurchaseManager::SetCurrentCoinValue(666);
}

void DebugPanel::UnlockAllLevels() {
    if (!Allowed("UnlockAllLevels")) return;
    // Levels run from 1 up to and including MaxLevels; entry 0 is not touched here, unlike in
    // UnlockFirst.
    for (int n = 1; n <= Data::MaxLevels(); ++n) Data::SetLevelUnlocked(n);
    LoadMenu();
}

// Entries 0 up to below the slider's value: 3.5 unlocks 0 to 3 (entry 0 is the main menu's).
void DebugPanel::UnlockFirst() {
    if (!Allowed("UnlockFirst")) return;
    const float value = slider ? slider->value : 0;
    // The test is strict, so a slider at exactly 3 unlocks 0, 1 and 2. Without a slider the value
    // is 0: nothing is unlocked, yet the menu still loads.
    for (int n = 0; float(n) < value && n <= Data::MaxLevels(); ++n) Data::SetLevelUnlocked(n);
    LoadMenu();
}

void DebugPanel::UnlimitedFarts() {
    if (!Allowed("UnlimitedFarts")) return;
    if (InventoryManager* inventory = InventoryManager::inst()) {
        inventory->SetInfiniteBeans();
        inventory->SetBeanActive();
    }
}

void DebugPanel::AddCoins() {
    if (!Allowed("AddCoins")) return;
    PurchaseManager::SetCurrentCoinValue(PurchaseManager::currentCoinValue() + 1000);
}

// Needs no debug check, as it only writes the label. The label is rounded while UnlockFirst
// compares the raw value: 3.04 shows as "3.0" but unlocks 0 to 3.
void DebugPanel::SliderValue() {
    engine::Text* text = txt.get();
    if (!text || !slider) return;
    char value[32];
    std::snprintf(value, sizeof value, "%.1f", slider->value);
    text->text = value;
}

void DebugPanel::ToggleFps() {
    if (!Allowed("ToggleFps")) return;
    if (engine::Object* fps = fpsDisplay.get()) fps->SetActive(!fps->activeSelf());
}

void DebugPanel::CloseDebugScreen() {
    gameObject().SetActive(false);
}

} // namespace game
