/*
 * Draws the selected inventory item and runs the countdown ring, two jobs that share only the
 * object. Update polls the selection and count, compares them with the values last drawn and calls
 * ShowSelected on a difference. DoTimer records a start, a length and a clock, and the Countdown
 * sequence works out the ring's fill from them every frame. OnEnable starts that sequence again
 * from the same fields after the object has been inactive.
 */
#include "game/ui/UseItem.h"
#include "game/economy/CountColours.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalSettings.h"
#include "game/economy/InventoryManager.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(UseItem);

namespace {
// The start and each later reading must come from the same clock, which is why DoTimer stores
// realTime for Countdown. Without GlobalSettings the world clock falls back to the engine's time.
float Clock(bool realTime) {
    if (realTime) return float(engine::Time::realtimeSinceStartup());
    GlobalSettings* settings = GlobalSettings::inst();
    return settings ? settings->timeModified : engine::Time::time();
}

void Show(engine::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

void UseItem::Describe(engine::Fields<UseItem>& f) {
    f.Public("sprites", &UseItem::sprites)
        .Public("itemImage", &UseItem::itemImage)
        .Public("text", &UseItem::text)
        .Public("textBackground", &UseItem::textBackground)
        .Public("infinity", &UseItem::infinity)
        .Public("timerImage", &UseItem::timerImage)
        .Public("rootBackground", &UseItem::rootBackground)
        .Public("rootBackgroundDefaultSprite", &UseItem::rootBackgroundDefaultSprite)
        .Method("UseTheItem", &UseItem::UseTheItem);
}

void UseItem::Start() {
    if (engine::Image* ring = timerImage.get()) ring->SetEnabled(false);
}

void UseItem::UseTheItem() {
    if (InventoryManager* manager = InventoryManager::inst()) manager->UseItem();
}

void UseItem::Update() {
    InventoryManager* manager = InventoryManager::Current();
    InventoryType selected = manager ? manager->GetSelectedItem() : InventoryType::None;
    int count = manager ? manager->GetInventoryCount(selected) : 0;
    // shownOnce_ forces the first draw: the initial None and 0 would otherwise match an empty
    // selection, and the slot would keep whatever the scene had set.
    if (shownOnce_ && selected == shownItem_ && count == shownCount_) return;
    shownOnce_ = true;
    shownItem_ = selected;
    shownCount_ = count;
    ShowSelected(selected, count);
}

void UseItem::ShowSelected(InventoryType selected, int count) {
    auto sprite = [this](InventoryType t) {
        // A type beyond the end of the list gives an empty sprite name instead of reading out of
        // bounds.
        size_t i = size_t(t);
        return i < sprites.size() ? sprites[i] : std::string();
    };
    engine::Image* image = itemImage.get();
    engine::Text* label = text.get();
    if (selected == InventoryType::None) {
        Show(textBackground.get(), false);
        Show(infinity.get(), false);
        if (label) label->SetEnabled(false);
        if (engine::Image* root = rootBackground.get()) root->sprite = sprite(InventoryType::None);
        if (image) image->SetEnabled(false);
        return;
    }
    // Puts back the normal background, which the empty slot's branch replaces with entry 0.
    if (engine::Image* root = rootBackground.get()) root->sprite = rootBackgroundDefaultSprite;
    if (image) {
        image->sprite = sprite(selected);
        image->SetEnabled(true);
    }
    Show(textBackground.get(), true);
    // INFINITE_BEANS is a marker value, not a quantity, so the label that would print it is
    // switched off and the infinity object takes its place.
    bool unlimited = count == InventoryManager::INFINITE_BEANS;
    Show(infinity.get(), unlimited);
    if (!label) return;
    label->SetEnabled(!unlimited);
    label->text = std::to_string(count);
    label->color = count == 0 ? kEmptyCountColour : kCountColour;
}

// The countdown is kept as its start and length, so a ring whose HUD is hidden meanwhile (the
// inventory screen, a story) goes on from the right place when it shows again: a sequence cannot
// run on an inactive object.
void UseItem::DoTimer(float duration, bool realTime) {
    timerStart_ = Clock(realTime);
    timerDuration_ = duration;
    timerRealTime_ = realTime;
    timerRunning_ = true;
    // Stops a countdown already under way, so that two sequences never drive the same ring.
    StopAllSequences();
    if (gameObject().activeInHierarchy()) StartSequence(Countdown());
}

void UseItem::OnEnable() {
    // If the time ran out while the object was inactive, the first pass of Countdown sees it,
    // turns the ring off and clears timerRunning_.
    if (timerRunning_) StartSequence(Countdown());
}

engine::Sequence UseItem::Countdown() {
    if (engine::Image* ring = timerImage.get()) ring->SetEnabled(true);
    for (;;) {
        float elapsed = Clock(timerRealTime_) - timerStart_;
        if (elapsed > timerDuration_) break;
        // The reference is read again on each pass, because the ring may be gone after a frame's
        // wait.
        if (engine::Image* r = timerImage.get())
            r->fillAmount = timerDuration_ > 0 ? 1 - elapsed / timerDuration_ : 0;
        co_await engine::NextFrame();
    }
    if (engine::Image* r = timerImage.get()) r->SetEnabled(false);
    timerRunning_ = false;
}

} // namespace game
