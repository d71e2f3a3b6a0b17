/*
 * Runs the level HUD and answers calls from the player's code and from its own buttons. Awake
 * claims the singleton place and signs up with the two target registries; OnEnable then settles
 * the layout and decides whether the touch buttons show. Update watches for a finger until those
 * buttons are up and does nothing after that. The layout and the key list both follow
 * GlobalSettings::IsTablet, and coin labels come from a fixed pool, with a direct landing on the
 * counter as the fallback.
 */
#include "game/ui/GameUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalSettings.h"
#include "game/core/Singleton.h"
#include "game/economy/InventoryManager.h"
#include "game/save/Data.h"
#include "game/ui/CoinAnimPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UseItem.h"
#include "game/ui/UtilsScreen.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(GameUI);

bool GameUI::touchDevice = false;
// The flag is static and outlives any one GameUI, so it is put back to false through the singleton
// reset.
static const bool kTouchDeviceReset = AddSingletonReset([] { GameUI::touchDevice = false; });

namespace {
constexpr const char* kCountersPath = "Canvas/MobileStuff/Counters";
} // namespace

void GameUI::Describe(engine::Fields<GameUI>& f) {
    f.Public("transition", &GameUI::transition)
        .Public("mobileStuff", &GameUI::mobileStuff)
        .Public("debugText", &GameUI::debugText)
        .Public("coinAnimPanels", &GameUI::coinAnimPanels)
        .Public("canvas", &GameUI::canvas)
        .Public("phoneKeys", &GameUI::phoneKeys)
        .Public("tabletKeys", &GameUI::tabletKeys)
        .Public("useItem", &GameUI::useItem)
        .Public("keyedTexts", &GameUI::keyedTexts)
        .Method("_ShowGameUI", &GameUI::_ShowGameUI)
        .Method("_HideGameUI", &GameUI::_HideGameUI)
        .Method("ShowTransitionScreen", &GameUI::ShowTransitionScreen)
        .Method("HideTransitionScreen", &GameUI::HideTransitionScreen)
        .Method("CoinAnimation", &GameUI::CoinAnimation)
        .Method("OpenInventory", &GameUI::OpenInventory)
        .Method("Pause", &GameUI::Pause)
        .Method("OpenShop", &GameUI::OpenShop);
}

GameUI* GameUI::inst() {
    return Singleton<GameUI>::Get("++++GameUI");
}

void GameUI::Awake() {
    // An instance that is refused stops here: it joins no registry and its input_ stays null,
    // which Update checks for.
    if (!Singleton<GameUI>::Register(*this)) return;
    transform().SetPosition({0, 0, 0});
    input_ = &world().GetService<engine::InputSystem>();
    HealthTargets::Of(world()).Register(static_cast<const HudCalls&>(*this));
    InputTargets::Of(world()).Register(static_cast<const TouchButtons&>(*this));
    // The widget's text is the key on the way in and the translation on the way out, so this must
    // run once per widget; a second pass would look up the translated text as a key.
    for (const engine::Ref<engine::Text>& ref : keyedTexts)
        if (engine::Text* t = ref.get()) t->text = Data::TextOrKey(t->text, &t->gameObject());
    // the scene's name is for testers
    if (engine::Text* t = debugText.get()) t->gameObject().SetActive(GlobalSettings::debugTools);
}

void GameUI::OnDestroy() {
    Singleton<GameUI>::Unregister(*this);
}

void GameUI::OnEnable() {
    // A refused instance must not rearrange the layout or show buttons.
    if (Singleton<GameUI>::Current() != this) return;
    if (engine::Object* t = transition.get()) t->SetActive(false);
    ChooseLayout();
    // fingerSeen_ is not cleared when the HUD is hidden, so on a desktop the buttons come back
    // with it once a finger has been seen.
    ShowTouchButtons(touchDevice || fingerSeen_);
}

// Moves the chosen group's children up one level. The loop takes child 0 each time because every
// move shortens the list; a rising index would skip every second child. Taking them from the front
// also keeps their order.
void GameUI::ChooseLayout() {
    engine::Object* stuff = mobileStuff.get();
    if (!stuff) return;
    bool tablet = GlobalSettings::IsTablet();
    engine::Object* chosen = stuff->transform().Find(tablet ? "Tablet" : "Phone");
    // The other group goes off before the check on the chosen one, so it is hidden even if the
    // chosen group is missing.
    if (engine::Object* other = stuff->transform().Find(tablet ? "Phone" : "Tablet")) other->SetActive(false);
    if (!chosen) return;
    // the children keep their local places: both groups cover mobileStuff exactly
    while (chosen->transform().childCount() > 0)
        chosen->transform().GetChild(0)->transform().SetParent(stuff, false);
}

const std::vector<engine::Ref<engine::RectTransform>>& GameUI::Keys() const {
    return GlobalSettings::IsTablet() ? tabletKeys : phoneKeys;
}

// The flag is stored even when no key is set, since it also ends the polling in Update. Keys
// already in the wanted state are left alone.
void GameUI::ShowTouchButtons(bool on) {
    touchButtonsShown_ = on;
    for (const engine::Ref<engine::RectTransform>& key : Keys())
        if (engine::RectTransform* r = key.get(); r && r->gameObject().activeSelf() != on)
            r->gameObject().SetActive(on);
}

void GameUI::Update() {
    if (touchButtonsShown_ || !input_) return;
    for (int i = 0, n = input_->touchCount(); i < n; ++i)
        if (input_->GetTouch(i).fingerId > 0) { // finger 0 is the mouse
            fingerSeen_ = true;
            ShowTouchButtons(true);
            return;
        }
}

// The answer is all or nothing: three keys must be set and active along with their parents. On
// false, out may be partly filled; with the second key missing, out[0] is already written, so
// callers must read it on true alone.
bool GameUI::GetKeysForInput(std::array<engine::Rect, 3>& out) const {
    const auto& keys = Keys();
    if (keys.size() < out.size()) return false;
    for (size_t i = 0; i < out.size(); ++i) {
        const engine::RectTransform* r = keys[i].get();
        if (!r || !r->gameObject().activeInHierarchy()) return false;
        out[i] = r->ScreenRect();
    }
    return true;
}

void GameUI::SetDebugText(std::string text) {
    if (engine::Text* t = debugText.get()) t->text = std::move(text);
}

void GameUI::_ShowGameUI() {
    if (engine::Object* t = transition.get()) t->SetActive(false);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void GameUI::_HideGameUI() {
    if (engine::Object* t = transition.get()) t->SetActive(false);
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void GameUI::ShowTransitionScreen(float) {
    if (engine::Object* t = transition.get()) t->SetActive(true);
}

void GameUI::HideTransitionScreen(float) {
    if (engine::Object* t = transition.get()) t->SetActive(false);
}

void GameUI::DoTimer(float duration, bool realTime) {
    if (UseItem* button = useItem.get()) button->DoTimer(duration, realTime);
}

// Takes the first idle label in list order; null means that all are in flight or none is set.
CoinAnimPanel* GameUI::FindFreeCoinAnim() const {
    for (const engine::Ref<CoinAnimPanel>& ref : coinAnimPanels)
        if (CoinAnimPanel* panel = ref.get(); panel && !panel->inAnim) return panel;
    return nullptr;
}

engine::Object* GameUI::CoinTarget() {
    return transform().Find(kCountersPath);
}

// Without a usable label the coins still have to reach the counter, so Land is called on it
// directly. With two labels both flying, a third call takes this way, as does a free label that is
// inactive or has an inactive parent. Without a counter nothing happens.
void GameUI::CoinAnimation(int value) {
    engine::Object* target = CoinTarget();
    CoinAnimPanel* panel = FindFreeCoinAnim();
    if (!panel || !target || !panel->gameObject().activeInHierarchy()) {
        if (target) CoinAnimPanel::Land(*target);
        return;
    }
    panel->DoAnim(value, *target);
}

void GameUI::OpenInventory() {
    if (InventoryManager* manager = InventoryManager::inst()) manager->ShowInventory();
}

void GameUI::Pause() {
    if (UtilsScreen* screen = world().FindObjectOfType<UtilsScreen>(true))
        screen->TogglePause();
    else
        engine::Log::Info("GameUI: this scene has no pause screen (UtilsScreen)");
}

void GameUI::OpenShop() {
    std::string error;
    // The load serves as a test that the template exists before the switcher is asked for the
    // screen; the text in error is not logged.
    if (!world().GetService<engine::Resources>().LoadTemplate("PurchaseManager", error)) {
        engine::Log::Info("GameUI: the gold shop is not there yet (no template \"PurchaseManager\")");
        return;
    }
    UIManager::ShowPurchaseScreen();
}

} // namespace game
