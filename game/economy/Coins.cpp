/*
 * Finds its text and canvas once in Start, then each frame compares the balance with the one last
 * shown and writes the text only on a difference.
 */
#include "game/economy/Coins.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PurchaseManager.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(Coins);

void Coins::Describe(engine::Fields<Coins>& f) {
    f.Public("coinText", &Coins::coinText);
}

void Coins::Start() {
    if (!coinText) coinText.Reset(gameObject().GetComponentInChildren<engine::Text>(true));
    if (auto* rect = GetComponent<engine::RectTransform>()) canvas_.Reset(rect->canvas());
}

void Coins::Update() {
    engine::Text* text = coinText.get();
    if (!text) return;
    // A display with no canvas above it is still updated.
    if (const engine::Canvas* canvas = canvas_.get(); canvas && !canvas->enabled()) return;
    int balance = PurchaseManager::currentCoinValue();
    // first_ forces the first write whatever the balance is, even one equal to the starting shown_
    // of -1.
    if (!first_ && balance == shown_) return;
    first_ = false;
    shown_ = balance;
    text->text = std::to_string(balance);
}

} // namespace game
