/*
 * Drives the main menu by moving two whole screens and fading two panels. Start reads the save
 * store's one-shot flags and picks the opening screen; the button methods then either swap the
 * main screen and the map between showPos and hidePos, or start a sequence for the credits, the
 * recipe book or the shop. Scene references are tested at each use, so an unset one skips its own
 * step. The map counts as shown by its position, the credits by their alpha.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/save/Data.h"
#include "game/ui/RecipeCanvasMover.h"
#include "game/ui/ScreenPlacement.h"
#include "game/ui/UIManager.h"
#include "game/ui/WorldChooser.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(MainMenu);

namespace {
void SetTouches(engine::CanvasGroup* group, bool on) {
    if (group) group->blocksRaycasts = on;
}
} // namespace

void MainMenu::Describe(engine::Fields<MainMenu>& f) {
    f.Public("mainScreen", &MainMenu::mainScreen)
        .Public("worldChooser", &MainMenu::worldChooser)
        .Public("menuPanel", &MainMenu::menuPanel)
        .Public("creditsPanel", &MainMenu::creditsPanel)
        .Public("contentRect", &MainMenu::contentRect)
        .Public("hidePos", &MainMenu::hidePos)
        .Public("showPos", &MainMenu::showPos)
        .Public("blendTime", &MainMenu::blendTime)
        .Method("ShowMainScreen", &MainMenu::ShowMainScreen)
        .Method("ShowMap", &MainMenu::ShowMap)
        .Method("ShowSettingsPanel", &MainMenu::ShowSettingsPanel)
        .Method("HideSettingsPanel", &MainMenu::HideSettingsPanel)
        .Method("ShowCredits", &MainMenu::ShowCredits)
        .Method("CloseCredits", &MainMenu::CloseCredits)
        .Method("HideCreditsImmediately", &MainMenu::HideCreditsImmediately)
        .Method("ShowRecipe", &MainMenu::ShowRecipe)
        .Method("ShowAchievements", &MainMenu::ShowAchievements)
        .Method("ExitGame", &MainMenu::ExitGame)
        .Method("ShowShop", &MainMenu::ShowShop);
}

// Sets up the store's cache ahead of Start, which reads the first-run state and both return flags
// through Data.
void MainMenu::Awake() {
    Data::SetupCache();
    InventoryManager::inst();
}

void MainMenu::Start() {
    if (Data::IsFirstTimeStart()) {
        if (InventoryManager* inventory = InventoryManager::inst())
            inventory->ModifyInventoryCount(InventoryType::Matches, 1);
        // Unlocking level 1 stands outside the inventory check, so it happens even when there is
        // no inventory manager to take the match.
        Data::SetLevelUnlocked(1);
    }
    // Both flags are read, and so cleared, before either is acted on; neither can linger and
    // reopen a screen at a later visit.
    const bool backToMap = Data::GetAndClearMapFlag();
    const int recipeLevel = Data::GetAndClearRecipeFlag();
    // back from a level, the game has been played: the first map press no longer starts it
    if (backToMap || recipeLevel != -1) Data::IsFirstTimeMenuStart();
    if (backToMap) {
        ShowMap();
    } else {
        ShowMainScreen();
        engine::CanvasGroup* panel = menuPanel.get();
        SetTouches(panel, true);
        if (panel) {
            // Has to follow ShowMainScreen, which sets this alpha to 1 through
            // HideCreditsImmediately; in the other order the fade would have nothing to do. With
            // blendTime at 0.5 the menu takes 1.5 seconds to appear.
            panel->alpha = 0;
            Fade(panel, 1, 3 * blendTime);
        }
        SetTouches(creditsPanel.get(), false);
    }
    // Runs after either branch above, so a recipe request ends with the map in place behind the
    // book even when the map flag was not set.
    if (recipeLevel != -1) {
        ShowMap();
        ShowRecipe(recipeLevel);
    }
}

void MainMenu::ShowMainScreen() {
    if (engine::Object* screen = mainScreen.get()) menu_screen::Place(*screen, showPos);
    HideCreditsImmediately();
    if (WorldChooser* map = worldChooser.get()) menu_screen::Place(map->gameObject(), hidePos);
}

void MainMenu::ShowMap() {
    // Asking also uses up the first press, so the next call gets false and goes on to place the
    // map. This branch returns before anything is moved.
    if (Data::IsFirstTimeMenuStart()) {
        if (BrimbleSceneManager* manager = BrimbleSceneManager::inst()) manager->LoadLevel(1);
        return;
    }
    if (engine::Object* screen = mainScreen.get()) menu_screen::Place(*screen, hidePos);
    if (WorldChooser* map = worldChooser.get()) menu_screen::Place(map->gameObject(), showPos);
}

bool MainMenu::mapShown() const {
    const WorldChooser* map = worldChooser.get();
    return map && menu_screen::Shown(map->gameObject());
}

bool MainMenu::creditsShown() const {
    const engine::CanvasGroup* credits = creditsPanel.get();
    // Half alpha is the dividing line, so during a cross-fade the answer changes midway through
    // the credits' own fade.
    return credits && credits->alpha > 0.5f;
}

void MainMenu::HideCreditsImmediately() {
    if (engine::CanvasGroup* panel = menuPanel.get()) {
        panel->alpha = 1;
        panel->blocksRaycasts = true;
    }
    if (engine::CanvasGroup* credits = creditsPanel.get()) {
        credits->alpha = 0;
        credits->blocksRaycasts = false;
    }
}

engine::TweenHandle MainMenu::Fade(engine::CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    // The tween outlives this call, so both lambdas hold a Ref and test it at each step instead of
    // keeping the raw pointer.
    engine::Ref<engine::CanvasGroup> target(group);
    return engine::Tweens::Value([target] { return target ? target->alpha : 0.0f; },
                                 [target](float a) {
                                     if (engine::CanvasGroup* g = target.get()) g->alpha = a;
                                 },
                                 to, duration);
}

void MainMenu::ShowCredits() {
    StartSequence(_ShowCredits());
}

void MainMenu::CloseCredits() {
    StartSequence(_CloseCredits());
}

engine::Sequence MainMenu::_ShowCredits() {
    if (engine::RectTransform* content = contentRect.get()) content->anchoredPosition = {0, 0};
    // The menu stops taking touches before it begins to fade, and the credits take them only once
    // fully visible. The two fades run one after the other, 0.5 + 0.5 = 1 second with the default
    // blendTime.
    SetTouches(menuPanel.get(), false);
    co_await Fade(menuPanel.get(), 0, blendTime);
    co_await Fade(creditsPanel.get(), 1, blendTime);
    SetTouches(creditsPanel.get(), true);
}

engine::Sequence MainMenu::_CloseCredits() {
    co_await Fade(creditsPanel.get(), 0, blendTime);
    SetTouches(creditsPanel.get(), false);
    // The menu accepts touches from the start of its fade-in, so the player need not wait for the
    // second half of the change.
    SetTouches(menuPanel.get(), true);
    co_await Fade(menuPanel.get(), 1, blendTime);
}

void MainMenu::ShowRecipe(int levelIndex) {
    StartSequence(_ShowRecipe(levelIndex));
}

engine::Sequence MainMenu::_ShowRecipe(int levelIndex) {
    co_await engine::NextFrame();
    // The book is filled before its panel is opened, so it does not appear with the previous
    // recipe's contents.
    if (auto* book = world().FindObjectOfType<RecipeCanvasMover>(true)) book->Init(levelIndex);
    UIManager::ShowRecipePanel();
}

void MainMenu::ShowAchievements() {
    engine::Log::Info("ACHIEVEMENTS");
}

void MainMenu::ExitGame() {
    engine::Application::Quit();
}

void MainMenu::ShowShop() {
    StartSequence(_ShowShop());
}

engine::Sequence MainMenu::_ShowShop() {
    // Must be read before inst() is called, since that can create the shop; afterwards a new shop
    // could not be told from one already there.
    const bool made = PurchaseManager::Current() == nullptr;
    if (!PurchaseManager::inst()) co_return; // the template's fault is logged
    if (made) co_await engine::NextFrame();  // a new shop parks its screen when it starts
    // Looked up again because the sequence may have been suspended for a frame since the check
    // above.
    if (PurchaseManager* shop = PurchaseManager::Current()) shop->ShowPurchaseScreen();
}

} // namespace game
