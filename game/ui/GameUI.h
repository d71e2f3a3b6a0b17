#pragma once
// GameUI: the in-level HUD, a run-long singleton made from the template "++++GameUI". It holds the
// touch controls of the phone or the tablet layout, the counters (hearts, carrots, secret
// ingredients, soups, muffins and apples, the gold balance), the item button with its countdown
// ring, the pause and shop buttons, the transition screen of a respawn, a debug
// line and a small pool of flying coin labels. The screen switcher UIManager shows it in levels and
// hides it elsewhere.
//
// The layout: `mobileStuff` holds the counters and two groups, "Phone" and "Tablet". The first time
// the HUD becomes active the group of this device (GlobalSettings::IsTablet) gives its children up to
// `mobileStuff` and the other group is switched off; later activations find the group empty.
//
// The touch buttons (left, right, jump) are on screen from the start on a touch device (the runner's
// --device), and on a desktop only from the first finger seen (the mouse is not one).
//
// The character's folder is below this one: GameUI implements the player's HudCalls (transition
// screen, item countdown, coin labels) and TouchButtons, and registers with the world's
// HealthTargets and InputTargets when it is made.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/HealthTargets.h"
#include "game/player/InputTargets.h"

#include <vector>

namespace engine {
class InputSystem;
class Object;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class CoinAnimPanel;
class UseItem;

class GameUI : public engine::Behaviour, public HudCalls, public TouchButtons {
public:
    engine::Ref<engine::Object> transition;  // full-screen, shown while the character respawns
    engine::Ref<engine::Object> mobileStuff; // controls and counters, with the "Phone" and "Tablet" groups
    engine::Ref<engine::Text> debugText;     // the scene's name, written by player input
    std::vector<engine::Ref<CoinAnimPanel>> coinAnimPanels;
    engine::Ref<engine::Object> canvas;
    std::vector<engine::Ref<engine::RectTransform>> phoneKeys;  // left, right, jump
    std::vector<engine::Ref<engine::RectTransform>> tabletKeys; // the same on a tablet
    engine::Ref<UseItem> useItem;                               // the item button
    std::vector<engine::Ref<engine::Text>> keyedTexts; // texts holding a TextDB key, translated when made

    // Whether the screen is a touch screen (a device run): the touch buttons show from the start.
    static bool touchDevice;

    // The registered instance, made from the template "++++GameUI" on first use.
    static GameUI* inst();

    // Switches the HUD on (and the transition screen off) or off.
    void _ShowGameUI();
    void _HideGameUI();

    // HudCalls: `time` is the length the caller waits, the screen itself appears and goes at once.
    void ShowTransitionScreen(float time) override;
    void HideTransitionScreen(float time) override;
    // The item button's countdown ring (UseItem::DoTimer).
    void DoTimer(float duration, bool realTime) override;
    // Flies a label with `value` from above the character to the gold counter; with every label in
    // flight nothing flies and the counter shows the new balance at once.
    void CoinAnimation(int value) override;
    CoinAnimPanel* FindFreeCoinAnim() const;

    // TouchButtons: the rectangles of the layout in use while its buttons are on screen.
    bool GetKeysForInput(std::array<engine::Rect, 3>& out) const override;
    void SetDebugText(std::string text) override;

    // Buttons of the HUD.
    void OpenInventory();
    // The level's pause screen (UtilsScreen) on or off; a scene without one says so in the log.
    void Pause();
    // The gold shop by its template "PurchaseManager", through the screen switcher; without the
    // template it says so in the log.
    void OpenShop();

    bool touchButtonsShown() const { return touchButtonsShown_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(engine::Fields<GameUI>& f);

private:
    void ChooseLayout();
    void ShowTouchButtons(bool on);
    const std::vector<engine::Ref<engine::RectTransform>>& Keys() const;
    engine::Object* CoinTarget();

    engine::InputSystem* input_ = nullptr;
    bool touchButtonsShown_ = false;
    bool fingerSeen_ = false;
};

} // namespace game
