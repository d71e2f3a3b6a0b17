#pragma once
// UIManager: the screen switcher, a run-long singleton made from the template "UIManager". Each of
// its operations shows one of the screens that share the display and hides the others, in this
// order: the HUD (GameUI), the gold shop (PurchaseManager), the inventory screen
// (InventoryManager), the main menu's canvas (MainCanvasMover) and the recipe book
// (RecipeCanvasMover):
//
//   ShowGameUI          HUD in levels (and test rooms), hidden elsewhere; shop and inventory hidden
//   ShowPurchaseScreen  shop shown; HUD and inventory hidden
//   ShowInventory       inventory shown; HUD and shop hidden
//   ShowRecipePanel     recipe book shown; HUD, shop, inventory and main canvas hidden
//   HideRecipePanel     main canvas shown; HUD, shop, inventory and recipe book hidden
//
// The menu's movers are reached by their type names, when the current scene holds them. Once registered it
// calls ShowGameUI, which makes the HUD, the shop and the inventory. Core, a folder below, makes it by its
// template's name and calls it by method name (game/core/ScreenSwitcher.h).
#include "engine/core/Component.h"

namespace game {

class UIManager : public engine::Behaviour {
public:
    // The registered instance, made from the template "UIManager" on first use.
    static UIManager* inst();

    static void ShowGameUI();
    static void ShowPurchaseScreen();
    static void ShowInventory();
    static void ShowRecipePanel();
    static void HideRecipePanel();

    // A slow-down of the world, asked by the world speed by name: the item button's countdown (on
    // application time) and the slow-motion haze (SlowCanvas) for `duration` seconds.
    void DoSlowDownTimer(float duration);

    // Whether the last switch put the HUD on screen.
    bool gameUIShown() const { return gameUIShown_; }
    // The screen the last switch showed: "hud", "shop", "inventory", "mainCanvas", "recipeBook", or
    // "none" (ShowGameUI outside a level).
    const char* shownScreen() const;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<UIManager>& f);

private:
    template <void (*op)()> void Called() { op(); }

    enum class Screen { Hud, Shop, Inventory, MainCanvas, RecipeBook };
    // Shows `shown` (the HUD only when hudAllowed) and hides the others of the switch's columns.
    static void Switch(Screen shown, bool hudAllowed, bool menuColumns);

    bool gameUIShown_ = false;
    Screen shown_ = Screen::Hud;
};

} // namespace game
