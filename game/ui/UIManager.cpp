#include "game/ui/UIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "game/core/BrimbleSceneManager.h"
#include "game/core/Singleton.h"

namespace game {

BRIMBLE_COMPONENT(UIManager);

// no fields of its own until the HUD is built
void UIManager::Describe(engine::Fields<UIManager>& f) {
    f.Method("ShowGameUI", &UIManager::ShowGameUI);
}

UIManager* UIManager::inst() {
    return Singleton<UIManager>::Get("UIManager");
}

void UIManager::ShowGameUI() {
    // asks by the scene's name so that showing the HUD never makes the scene manager
    gameUIShown_ = BrimbleSceneManager::IsLevelName(engine::SceneManager::GetActiveSceneName());
}

void UIManager::Awake() {
    if (!Singleton<UIManager>::Register(*this)) return;
    ShowGameUI();
}

void UIManager::OnDestroy() {
    Singleton<UIManager>::Unregister(*this);
}

} // namespace game
