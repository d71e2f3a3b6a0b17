#include "game/economy/Coins.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(Coins);

void Coins::Describe(engine::Fields<Coins>& f) {
    f.Public("coinText", &Coins::coinText);
}

void Coins::Start() {
    if (!coinText) coinText.Reset(gameObject().GetComponentInChildren<engine::Text>(true));
}

void Coins::Update() {
    engine::Text* text = coinText.get();
    if (!text) return;
    int balance = PurchaseManager::currentCoinValue();
    if (!first_ && balance == shown_) return;
    first_ = false;
    shown_ = balance;
    text->text = std::to_string(balance);
}

} // namespace game
