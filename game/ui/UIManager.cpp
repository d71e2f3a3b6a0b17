/*
 * Routes the screen operations through the static Switch, which visits the screens in a fixed
 * order and tells each to show or hide. The registered instance only records the outcome, in
 * shown_ and gameUIShown_, and shownScreen reads it back. Awake registers before its first switch,
 * so that switch is recorded too. The menu's movers are found by type name and called by method
 * name, so this code needs none of their headers. DoSlowDownTimer stands apart: it starts two
 * timed effects and leaves the recorded screen alone.
 */
#include "game/ui/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/Singleton.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/SlowCanvas.h"

#include <string>
#include <typeindex>

namespace game {

BRIMBLE_COMPONENT(UIManager);

namespace {

constexpr const char* kShop = "PurchaseManager";

// Calls `method` on `c` by name; a failure is logged.
void CallByName(engine::Component& c, const char* method) {
    std::string error;
    if (!engine::CallMethod(c, method, engine::Value(), error)) engine::Log::Error("UIManager: " + error);
}

// The gold shop, once its template exists (made on first use); null before.
PurchaseManager* Shop() {
    engine::World* world = engine::World::Current();
    std::string error;
    // Loading the template first tests that it exists, and inst() is reached only when that
    // succeeds. The error text is not logged here, so a switch without a shop template just skips
    // the shop.
    if (!world || !world->GetService<engine::Resources>().LoadTemplate(kShop, error)) return nullptr;
    return PurchaseManager::inst();
}

// The first component of the registered type typeName in the current scene, or null.
engine::Component* FindInScene(const char* typeName) {
    engine::World* world = engine::World::Current();
    const engine::TypeInfo* info = engine::ComponentRegistry::Find(typeName);
    if (!world || !info) return nullptr;
    std::vector<engine::Component*> all;
    world->FindObjectsOfType(all, true);
    for (engine::Component* c : all)
        if (std::type_index(typeid(*c)) == info->type) return c;
    return nullptr;
}

} // namespace

// The screen operations are static, so Called wraps each in a member function that can be bound by
// name; DoSlowDownTimer is a member already.
void UIManager::Describe(engine::Fields<UIManager>& f) {
    // by name, for folders below this one and the runner
    f.Method("ShowGameUI", &UIManager::Called<&UIManager::ShowGameUI>)
        .Method("ShowPurchaseScreen", &UIManager::Called<&UIManager::ShowPurchaseScreen>)
        .Method("ShowInventory", &UIManager::Called<&UIManager::ShowInventory>)
        .Method("ShowRecipePanel", &UIManager::Called<&UIManager::ShowRecipePanel>)
        .Method("HideRecipePanel", &UIManager::Called<&UIManager::HideRecipePanel>)
        .Method("DoSlowDownTimer", &UIManager::DoSlowDownTimer);
}

UIManager* UIManager::inst() {
    return Singleton<UIManager>::Get("UIManager");
}

void UIManager::Switch(Screen shown, bool hudAllowed, bool menuColumns) {
    // Asking for the HUD outside a level still counts as Screen::Hud, but with hud false: the HUD,
    // shop and inventory are all hidden and shownScreen answers "none".
    bool hud = shown == Screen::Hud && hudAllowed;
    // Without a current instance the screens are still switched, but nothing is recorded.
    if (UIManager* self = Singleton<UIManager>::Current()) {
        self->gameUIShown_ = hud;
        self->shown_ = shown;
    }
    if (GameUI* ui = GameUI::inst()) hud ? ui->_ShowGameUI() : ui->_HideGameUI();
    if (PurchaseManager* shop = Shop())
        shown == Screen::Shop ? shop->_ShowPurchaseScreen() : shop->_HidePurchaseScreen();
    if (InventoryManager* inventory = InventoryManager::inst())
        shown == Screen::Inventory ? inventory->_ShowInventory() : inventory->_HideInventory();
    // ShowGameUI, ShowPurchaseScreen and ShowInventory stop here, leaving the main canvas and the
    // recipe book as they are.
    if (!menuColumns) return;
    if (engine::Component* main = FindInScene("MainCanvasMover"))
        CallByName(*main, shown == Screen::MainCanvas ? "_ShowMainCanvas" : "_HideMainCanvas");
    if (engine::Component* book = FindInScene("RecipeCanvasMover"))
        CallByName(*book, shown == Screen::RecipeBook ? "_ShowRecipeCanvas" : "_HideRecipeCanvas");
}

const char* UIManager::shownScreen() const {
    switch (shown_) {
    case Screen::Hud:
        return gameUIShown_ ? "hud" : "none";
    case Screen::Shop:
        return "shop";
    case Screen::Inventory:
        return "inventory";
    case Screen::MainCanvas:
        return "mainCanvas";
    case Screen::RecipeBook:
        return "recipeBook";
    }
    return "none";
}

void UIManager::ShowGameUI() {
    // asks by the scene's name so that showing the HUD never makes the scene manager
    Switch(Screen::Hud, BrimbleSceneManager::IsLevelName(engine::SceneManager::GetActiveSceneName()), false);
}

void UIManager::ShowPurchaseScreen() {
    Switch(Screen::Shop, false, false);
}

void UIManager::ShowInventory() {
    Switch(Screen::Inventory, false, false);
}

void UIManager::ShowRecipePanel() {
    Switch(Screen::RecipeBook, false, true);
}

void UIManager::HideRecipePanel() {
    Switch(Screen::MainCanvas, false, true);
}

void UIManager::DoSlowDownTimer(float duration) {
    // The true selects application time for the ring, so the slowed world does not stretch the
    // countdown.
    if (GameUI* hud = GameUI::inst()) hud->DoTimer(duration, true);
    // the world's ease down and back up lies within the held time, so the haze covers the slow part
    if (SlowCanvas* haze = SlowCanvas::inst()) haze->ShowSlowFor(duration);
}

void UIManager::Awake() {
    // An instance that Register refuses must not switch screens, so it leaves before ShowGameUI.
    if (!Singleton<UIManager>::Register(*this)) return;
    ShowGameUI();
}

void UIManager::OnDestroy() {
    Singleton<UIManager>::Unregister(*this);
}

} // namespace game
