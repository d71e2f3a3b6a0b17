/*
 * Runs three daily offers with one set of code: kMembers maps each offer to its own fields through
 * member pointers, and Buy, Check and the status texts work on the row they are given. Start seeds
 * the empty stored times, shows the offers once and begins a repeating check. A check rereads the
 * stored time, compares its age with the rest time and the carried count with the limit, and sets
 * the open flag that Buy and the button go by. A purchase that reaches the limit stores the
 * present moment, which begins the rest.
 */
#include "game/economy/SpecialItemPurchaser.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/Singleton.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/PurchaseManager.h"
#include "game/economy/ShopText.h"
#include "game/save/Data.h"
#include "game/save/SaveStore.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace game {

BRIMBLE_COMPONENT(SpecialItemPurchaser);

using Offer = SpecialItemPurchaser::Offer;
using Self = SpecialItemPurchaser;

// The three offers are alike: each has its own set of members.
struct SpecialItemPurchaser::OfferMembers {
    engine::Ref<engine::Object> Self::*item;
    engine::Ref<engine::Button> Self::*button;
    engine::Ref<engine::Text> Self::*priceText;
    engine::Ref<engine::Text> Self::*statusText;
    int Self::*limit;
    int Self::*price;
    bool Self::*open;
    engine::UtcTime Self::*oldDate;
    int64_t Self::*difference;
    int Self::*hours;
    int Self::*minutes;
    int Self::*seconds;
    // Points into PlayerInventory rather than the panel, so it can be read only through an
    // inventory, as Carried does.
    int PlayerInventory::*carried;
};

namespace {

// The rows must stand in the order of the Offer values, because Of() uses the value as the index:
// Offer::Muffin is 1 and takes the second row. Within a row the order follows OfferMembers, and
// neighbours such as hours, minutes and seconds share a type, so the compiler would not notice two
// of them swapped.
const SpecialItemPurchaser::OfferMembers kMembers[] = {
    {&Self::soupGO, &Self::buySoupButton, &Self::soupBuyTextFiled, &Self::soupStatusText, &Self::maxSoupToBuy,
     &Self::soapPrice, &Self::soupAbleToBuy, &Self::soupOldDate, &Self::soupDifferenceDateTime,
     &Self::soupTimeLimitHours, &Self::soupTimeLimitMinutes, &Self::soupTimeLimitSeconds,
     &PlayerInventory::numSoups},
    {&Self::muffinGO, &Self::buyMuffinButton, &Self::muffinBuyTextFiled, &Self::muffinStatusText,
     &Self::maxMuffinToBuy, &Self::muffinPrice, &Self::muffinAbleToBuy, &Self::muffinOldDate,
     &Self::muffinDifferenceDateTime, &Self::muffinTimeLimitHours, &Self::muffinTimeLimitMinutes,
     &Self::muffinTimeLimitSeconds, &PlayerInventory::numMuffins},
    {&Self::appleGO, &Self::buyAppleButton, &Self::appleBuyTextFiled, &Self::appleStatusText,
     &Self::maxAppleToBuy, &Self::applePrice, &Self::appleAbleToBuy, &Self::appleOldDate,
     &Self::appleDifferenceDateTime, &Self::appleTimeLimitHours, &Self::appleTimeLimitMinutes,
     &Self::appleTimeLimitSeconds, &PlayerInventory::numApples},
};

// The reference is a function-local static, built on first use, so it exists whenever the reset
// below or Instance() asks for it, whatever the order in which static objects are initialised.
engine::Ref<SpecialItemPurchaser>& Registered() {
    static engine::Ref<SpecialItemPurchaser> registered;
    return registered;
}
// The constant exists for the call that initialises it, which hands over the callback before any
// panel is needed.
const bool kRegisteredReset = AddSingletonReset([] { Registered().Reset(); });

// The unreadable stored text last reported, per key: every panel reads the same keys, and each
// text is worth one line.
std::string& ReportedUnreadable(Offer offer) {
    // One slot per offer, indexed by the enum value, so the size has to keep pace with kOffers.
    static std::string reported[3];
    return reported[int(offer)];
}
// Forgetting the reported texts lets the same unreadable text be logged once more after a reset.
const bool kReportedReset = AddSingletonReset([] {
    for (Offer offer : SpecialItemPurchaser::kOffers) ReportedUnreadable(offer).clear();
});

engine::Prefs& PlainStore() {
    return Data::Store().prefs;
}

// The member pointer lets one function count all three items. Without an inventory the count is 0,
// which stays below a limit of 1.
int Carried(int PlayerInventory::*count) {
    PlayerInventory* inventory = PlayerInventory::Instance();
    return inventory ? inventory->*count : 0;
}

// Outside a level (the main menu opens the shop too) nobody would carry the item: the inventory
// there is a bare stand-in that goes with the scene, and the gold and the day's offer with it.
bool CharacterPresent(const engine::World& world) {
    const engine::Object* player = world.FindWithTag("Player");
    return player && player->GetComponent<PlayerInventory>();
}

// Writes only when the text differs, as the repeated checks mostly produce the same one. A null
// text is skipped, so a panel without one of its texts still works.
void SetText(engine::Text* text, std::string value) {
    if (text && text->text != value) text->text = std::move(value);
}

// Takes the line by value, so the stored template keeps its placeholder for the next call. The
// first occurrence is replaced, and a line without the placeholder comes back unchanged.
std::string Filled(std::string line, std::string_view place, const std::string& value) {
    if (size_t at = line.find(place); at != std::string::npos) line.replace(at, place.size(), value);
    return line;
}

} // namespace

void SpecialItemPurchaser::Describe(engine::Fields<SpecialItemPurchaser>& f) {
    // The old dates and differences are not listed here: Check derives them anew from the store.
    f.Public("soupGO", &Self::soupGO)
        .Public("muffinGO", &Self::muffinGO)
        .Public("appleGO", &Self::appleGO)
        .Public("buySoupButton", &Self::buySoupButton)
        .Public("buyMuffinButton", &Self::buyMuffinButton)
        .Public("buyAppleButton", &Self::buyAppleButton)
        .Public("soupBuyTextFiled", &Self::soupBuyTextFiled)
        .Public("muffinBuyTextFiled", &Self::muffinBuyTextFiled)
        .Public("appleBuyTextFiled", &Self::appleBuyTextFiled)
        .Public("soupStatusText", &Self::soupStatusText)
        .Public("muffinStatusText", &Self::muffinStatusText)
        .Public("appleStatusText", &Self::appleStatusText)
        .Public("maxSoupToBuy", &Self::maxSoupToBuy)
        .Public("maxMuffinToBuy", &Self::maxMuffinToBuy)
        .Public("maxAppleToBuy", &Self::maxAppleToBuy)
        .Public("soapPrice", &Self::soapPrice)
        .Public("muffinPrice", &Self::muffinPrice)
        .Public("applePrice", &Self::applePrice)
        .Public("soupAbleToBuy", &Self::soupAbleToBuy)
        .Public("muffinAbleToBuy", &Self::muffinAbleToBuy)
        .Public("appleAbleToBuy", &Self::appleAbleToBuy)
        .Public("soupTimeLimitHours", &Self::soupTimeLimitHours)
        .Public("soupTimeLimitMinutes", &Self::soupTimeLimitMinutes)
        .Public("soupTimeLimitSeconds", &Self::soupTimeLimitSeconds)
        .Public("muffinTimeLimitHours", &Self::muffinTimeLimitHours)
        .Public("muffinTimeLimitMinutes", &Self::muffinTimeLimitMinutes)
        .Public("muffinTimeLimitSeconds", &Self::muffinTimeLimitSeconds)
        .Public("appleTimeLimitHours", &Self::appleTimeLimitHours)
        .Public("appleTimeLimitMinutes", &Self::appleTimeLimitMinutes)
        .Public("appleTimeLimitSeconds", &Self::appleTimeLimitSeconds)
        .Public("timeToCheckConst", &Self::timeToCheckConst)
        .Method("BuySoup", &Self::BuySoup)
        .Method("BuyMuffin", &Self::BuyMuffin)
        .Method("BuyApple", &Self::BuyApple)
        .Method("CheckForSoup", &Self::CheckForSoup)
        .Method("CheckForMuffin", &Self::CheckForMuffin)
        .Method("CheckForApple", &Self::CheckForApple);
}

const SpecialItemPurchaser::OfferMembers& SpecialItemPurchaser::Of(Offer offer) {
    return kMembers[int(offer)];
}

// Tries the registered panel, then the scene, then makes a bare one. Whatever it finds or makes is
// registered, so later calls end at the first line until OnDestroy clears it. The result is null
// only when there is no current world.
SpecialItemPurchaser* SpecialItemPurchaser::Instance() {
    if (SpecialItemPurchaser* registered = Registered().get()) return registered;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    SpecialItemPurchaser* found = world->FindObjectOfType<SpecialItemPurchaser>();
    if (!found) {
        found = &world->CreateObject("Bicycle").AddComponent<SpecialItemPurchaser>();
        // The mark makes Start return early for this panel and lets Awake of a real one take its
        // place.
        found->bare_ = true;
    }
    Registered().Reset(found);
    return found;
}

// The first panel made is the instance (a second shop's, made and removed at once, does not take
// its place); a bare one made for its prices before the shop existed gives way to a real panel.
void SpecialItemPurchaser::Awake() {
    SpecialItemPurchaser* registered = Registered().get();
    if (!registered || registered->bare_) Registered().Reset(this);
}

void SpecialItemPurchaser::OnDestroy() {
    // Only the registered panel may clear the registration; a second panel going away, or a bare
    // one already replaced, must leave the current one in place.
    if (Registered().get() == this) Registered().Reset();
}

// A key that is missing or empty gets the text of dateTime (the earliest date before any
// purchase), so that the first check finds the offer rested long enough.
void SpecialItemPurchaser::Start() {
    if (bare_) return; // serves only its prices
    for (Offer offer : kOffers) {
        const std::string_view key = StoredKey(offer);
        // Only an empty text is seeded. An unreadable one is left as it stands, and StoredMoment
        // deals with it.
        if (PlainStore().GetString(key).empty()) PlainStore().SetString(key, engine::FormatUtc(dateTime));
    }
    Data::CommitPending();
    // The lines have to be loaded before the first Check below, which builds the status texts from
    // them.
    opensInLine_ = ShopText("OffersOpensIn", {}, &gameObject());
    carriedOneLine_ = ShopText("OffersCarriedOne", {}, &gameObject());
    carriedLine_ = ShopText("OffersCarried", {}, &gameObject());
    inLevelLine_ = ShopText("OffersInLevel", {}, &gameObject());
    // Until this is set OnEnable starts nothing, so the first activation gets its one sequence
    // from Start and not a second from OnEnable.
    started_ = true;
    for (Offer offer : kOffers) Check(offer); // a shop opened at once shows the offers as they are
    StartSequence(CheckForDay());
}

void SpecialItemPurchaser::OnEnable() {
    if (started_) StartSequence(CheckForDay()); // sequences stop while the panel is inactive
}

// Waits before it checks, since Start has just checked. After a reactivation the panel therefore
// shows its earlier state until the first wait is over. The interval is read on each round, so a
// changed value counts from the next wait.
engine::Sequence SpecialItemPurchaser::CheckForDay() {
    for (;;) {
        co_await engine::WaitSeconds(timeToCheckConst);
        for (Offer offer : kOffers) Check(offer);
    }
}

engine::UtcTime SpecialItemPurchaser::StoredMoment(Offer offer) {
    // not copied: a stored moment is longer than a string holds without the heap, and this runs
    // every second
    const std::string_view text = PlainStore().GetStringView(StoredKey(offer));
    if (auto moment = engine::ParseUtc(text)) return *moment;
    // Compared with the text last reported for this offer, so one bad text is logged once and a
    // different one is logged again.
    if (ReportedUnreadable(offer) != text) {
        ReportedUnreadable(offer) = text;
        engine::Log::Info("daily offer \"" + std::string(StoredKey(offer)) + "\": the stored time \"" +
                          std::string(text) + "\" is unreadable; the offer counts as rested");
    }
    return engine::UtcTime::Earliest();
}

int SpecialItemPurchaser::Price(Offer offer) const {
    return this->*Of(offer).price;
}

bool SpecialItemPurchaser::IsOpen(Offer offer) const {
    return this->*Of(offer).open;
}

// With the default 24 h the rest is 86400 s: a difference of 2 leaves 86400 + 1 - 2 = 86399, shown
// as 23:59:59, and a difference of 86401 leaves 0, the same value at which Check opens the offer.
int64_t SpecialItemPurchaser::TimeLeft(Offer offer) const {
    const OfferMembers& m = Of(offer);
    // Widened before multiplying, so a large number of hours cannot overflow int.
    const int64_t rest = int64_t(this->*m.hours) * 3600 + int64_t(this->*m.minutes) * 60 + this->*m.seconds;
    return std::max<int64_t>(0, rest + 1 - this->*m.difference);
}

// For example, 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05". The casts
// match %lld, since int64_t may be a plain long on some platforms.
std::string SpecialItemPurchaser::ClockText(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string SpecialItemPurchaser::StatusShown(Offer offer) const {
    const engine::Text* text = (this->*Of(offer).statusText).get();
    return text ? text->text : "";
}

// Why the offer is closed, the limit carried first: that keeps it closed whatever the time.
std::string SpecialItemPurchaser::StatusOf(Offer offer) const {
    const OfferMembers& m = Of(offer);
    if (!CharacterPresent(world())) return inLevelLine_;
    if (const int carried = Carried(m.carried); carried >= this->*m.limit)
        return carried == 1 ? carriedOneLine_ : Filled(carriedLine_, "{count}", std::to_string(carried));
    // An open offer has nothing to explain, so its status text is emptied.
    if (this->*m.open) return "";
    return Filled(opensInLine_, "{time}", ClockText(TimeLeft(offer)));
}

// The open flag covers only time and limit, so the button also needs a character present. Buy
// makes the same test for calls that do not come from the button.
void SpecialItemPurchaser::ShowState(Offer offer) {
    const OfferMembers& m = Of(offer);
    if (engine::Button* button = (this->*m.button).get())
        button->interactable = this->*m.open && CharacterPresent(world());
    SetText((this->*m.statusText).get(), StatusOf(offer));
}

// Derives the state from the stored moment instead of counting down, so time spent paused or with
// the panel inactive is included.
void SpecialItemPurchaser::Check(Offer offer) {
    const OfferMembers& m = Of(offer);
    this->*m.oldDate = StoredMoment(offer);
    // A stored moment ahead of the clock gives a negative difference, which keeps the offer closed
    // and makes the time left longer than the rest.
    this->*m.difference = engine::UtcClock::Now().seconds - (this->*m.oldDate).seconds;
    SetText((this->*m.priceText).get(), std::to_string(this->*m.price));
    // The same sum as in TimeLeft; the two must stay alike, or the countdown would end at another
    // moment than the opening.
    const int64_t rest = int64_t(this->*m.hours) * 3600 + int64_t(this->*m.minutes) * 60 + this->*m.seconds;
    // At 24 h a difference of 86400 is still closed and 86401 is open.
    bool open = this->*m.difference > rest; // strictly more than the rest time
    // The limit overrides the time: a rested offer stays closed until the character has used
    // enough of the item.
    if (Carried(m.carried) >= this->*m.limit) open = false;
    this->*m.open = open;
    ShowState(offer);
}

// Every test stands before the gold is taken, so a refused purchase costs nothing. Refusals over
// gold, limit, rest or a missing character are silent; a missing item or inventory is logged.
void SpecialItemPurchaser::Buy(Offer offer) {
    const OfferMembers& m = Of(offer);
    const int price = this->*m.price;
    if (PurchaseManager::currentCoinValue() < price) return;
    if (Carried(m.carried) >= this->*m.limit || !(this->*m.open)) return;
    if (!CharacterPresent(world())) return; // its button is off there: a call from elsewhere
    engine::Object* item = (this->*m.item).get();
    PlayerInventory* inventory = PlayerInventory::Instance();
    if (!item || !inventory) {
        engine::Log::Error("daily offer \"" + std::string(StoredKey(offer)) + "\" has no item to give",
                           &gameObject());
        return;
    }
    PurchaseManager::SetCurrentCoinValue(PurchaseManager::currentCoinValue() - price); // saved at once
    inventory->AddItem(*item);
    // Counted again after the item was added. With a limit of 3 and none carried, two purchases
    // leave the offer open and store no time, and the third closes it and begins the rest.
    if (Carried(m.carried) >= this->*m.limit) { // open until the limit is reached
        this->*m.open = false;
        dateTime = engine::UtcClock::Now();
        // Sets the fields as a check at this moment would, so TimeLeft is right before the next
        // one: 86400 + 1 - 0 = 86401 at 24 h.
        this->*m.oldDate = dateTime;
        this->*m.difference = 0;
        // The next Check reads this text. Without it the old moment would count again, and the
        // offer would reopen as soon as the item was used.
        PlainStore().SetString(StoredKey(offer), engine::FormatUtc(dateTime));
        Data::CommitPending();
    }
    ShowState(offer);
}

} // namespace game
