/*
 * Copies the stored gold balance into a text widget, rewriting it when the number differs from the
 * last one read.
 */
#include "game/ui/GoldCounter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/economy/PurchaseManager.h"

#include <string>

namespace game {

BRIMBLE_COMPONENT(GoldCounter);

void GoldCounter::Describe(engine::Fields<GoldCounter>& f) {
    f.Public("goldNum", &GoldCounter::goldNum).Method("Refresh", &GoldCounter::Refresh);
}

void GoldCounter::OnEnable() {
    Refresh();
}

void GoldCounter::Refresh() {
    int balance = PurchaseManager::currentCoinValue();
    // shown_ starts at -1, so even a first balance of 0 counts as a change.
    if (balance == shown_) return;
    shown_ = balance;
    if (engine::Text* t = goldNum.get()) t->text = std::to_string(balance);
}

} // namespace game
