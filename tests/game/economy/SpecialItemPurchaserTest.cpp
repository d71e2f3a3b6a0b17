// The daily offers: their rest time in universal time, the carried limit, the price and the stored
// moment of the last purchase.
#include "game/economy/SpecialItemPurchaser.h"
#include "InventoryFixture.h"
#include "TestWorld.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/economy/PurchaseManager.h"
#include "game/save/Data.h"
#include "game/save/SaveStore.h"

#include <gtest/gtest.h>

using game::SpecialItemPurchaser;
using Offer = SpecialItemPurchaser::Offer;

namespace {

// The fragment ends in a comma because a level's object list continues after it. The muffin and
// the apple have items but no button or status text, so the tests judge those two by IsOpen and
// the coins.
const char* kPanel = R"(
    {"name": "SoupItem", "id": "SoupItem", "tag": "Soup"}, {"name": "MuffinItem", "id": "MuffinItem", "tag": "Muffin"}, {"name": "AppleItem", "id": "AppleItem", "tag": "Health"},
    {"name": "BuySoup", "id": "BuySoup", "components": [{"type": "Button"}]},
    {"name": "SoupStatus", "id": "SoupStatus", "components": [{"type": "Text"}]},
    {"name": "Offers", "components": [{"type": "SpecialItemPurchaser", "fields": {
        "soupGO": "@SoupItem", "muffinGO": "@MuffinItem", "appleGO": "@AppleItem", "buySoupButton": "@BuySoup",
        "soupStatusText": "@SoupStatus"}}]},)";

// The parse result is dereferenced unchecked, so the text must be a well-formed UTC time such as
// "2027-01-01T00:00:00Z".
engine::UtcTime At(const char* text) {
    return *engine::ParseUtc(text);
}

// A level with the offers panel under a UTC clock that stands still until a test advances it.
// Running the world does not move that clock, which is what makes the rest times below exact to
// the second.
struct OffersLevel : inventory_test::InventoryLevel {
    SpecialItemPurchaser* offers = nullptr;
    // The base has built the level before this body runs, so the clock is set afterwards and a
    // periodic check is then run under the fixed time.
    explicit OffersLevel(const char* now = "2027-01-01T00:00:00Z") : InventoryLevel(kPanel) {
        engine::UtcClock::Set(At(now));
        offers = t.world().Find("Offers")->GetComponent<SpecialItemPurchaser>();
        Check();
    }
    // The clock is shared by the whole process; without this the next test would start at this
    // test's fixed time.
    ~OffersLevel() { engine::UtcClock::UseSystem(); }
    void Check() { t.Seconds(1.1f); } // one periodic check
    // Reads the saved text straight from the store, so a test sees what a purchase wrote and not
    // what the component remembers.
    std::string Stored(Offer o) const {
        return game::Data::Store().prefs.GetString(SpecialItemPurchaser::StoredKey(o));
    }
};

} // namespace

TEST(SpecialItemPurchaser, AFirstRunOpensEveryOfferAndABuyRestsItsOfferForMoreThanItsRestTime) {
    OffersLevel l;
    // Nothing has been bought yet, so the earliest date stands in the store as the last purchase,
    // and the rest time since then is long over.
    for (Offer o : SpecialItemPurchaser::kOffers) {
        EXPECT_TRUE(l.offers->IsOpen(o)) << int(o);
        EXPECT_EQ(l.Stored(o), "0001-01-01T00:00:00Z");
    }
    // 25 coins pay for two soups at 10. The 15 left after the first would cover another, so the
    // second call can fail only because the offer is closed.
    game::Data::SetCoinCount(25);
    l.offers->BuySoup();
    EXPECT_EQ(game::Data::GetCoinCount(), 15);
    EXPECT_EQ(l.carried->numSoups, 1);
    EXPECT_FALSE(l.offers->IsOpen(Offer::Soup));
    EXPECT_FALSE(l.offers->buySoupButton->interactable);
    EXPECT_EQ(l.Stored(Offer::Soup), "2027-01-01T00:00:00Z");
    l.offers->BuySoup();
    EXPECT_EQ(game::Data::GetCoinCount(), 15) << "a closed offer sells nothing";

    // The purchase closed the offer twice over, by the limit and by the rest time. Emptying the
    // count leaves the rest time alone to be measured.
    l.carried->numSoups = 0; // the soup was used up
    struct Step {
        // Seconds added to the clock, so the steps accumulate: 86340, then 86400, then 86401 since
        // the purchase, and only the last is more than a day.
        int64_t by;
        bool open;
    };
    // 23 h 59 min, exactly 24 h (the rest must be exceeded), then 24 h and 1 s
    for (Step s : {Step{23 * 3600 + 59 * 60, false}, Step{60, false}, Step{1, true}}) {
        engine::UtcClock::Advance(s.by);
        // The advance touches only the clock; the periodic check then brings the button in line
        // with the new time.
        l.Check();
        EXPECT_EQ(l.offers->IsOpen(Offer::Soup), s.open) << engine::FormatUtc(engine::UtcClock::Now());
        EXPECT_EQ(l.offers->buySoupButton->interactable, s.open);
    }
}

TEST(SpecialItemPurchaser, ShortOfGoldOrCarryingTheLimitBuysNothing) {
    OffersLevel l;
    // Half the price of 10, with the offer open and no muffin carried, so gold is the one thing
    // lacking.
    game::Data::SetCoinCount(5);
    l.offers->BuyMuffin();
    EXPECT_EQ(game::Data::GetCoinCount(), 5);
    EXPECT_EQ(l.carried->numMuffins, 0);
    EXPECT_TRUE(l.offers->IsOpen(Offer::Muffin)) << "nothing changes, nothing is shown";

    // No apple was ever bought here, so its rest is long over and the carried count alone must
    // close the offer. The count is written directly, hence the check before it is read.
    l.carried->numApples = 1; // the limit of one, whatever the time
    l.Check();
    EXPECT_FALSE(l.offers->IsOpen(Offer::Apple));
    // Ten times the price, so the refusal cannot come from a lack of gold.
    game::Data::SetCoinCount(100);
    l.offers->BuyApple();
    EXPECT_EQ(game::Data::GetCoinCount(), 100);
}

TEST(SpecialItemPurchaser, AnUnreadableStoredMomentCountsAsRestedWithOneLine) {
    OffersLevel l;
    // The fixture has already run a check on a readable time, so the bad text must be picked up
    // from the store later on.
    game::Data::Store().prefs.SetString("muffinAbleToBuy", "yesterday");
    l.Check();
    // The second check meets the same bad text again; the count of one below shows that it is not
    // reported twice.
    l.Check();
    EXPECT_TRUE(l.offers->IsOpen(Offer::Muffin));
    EXPECT_EQ(l.t.log().Count("daily offer \"muffinAbleToBuy\": the stored time \"yesterday\" is unreadable"),
              1);
}

TEST(SpecialItemPurchaser, ALevelWithoutAPanelStillGivesThePrices) {
    testing_support::TestWorld t; // no shop either, whose panel would serve
    t.AddScene(R"({"objects": [{"name": "Level"}]})");
    // With no purchaser in the scene, asking for the instance creates one on an object of its own.
    SpecialItemPurchaser* bare = SpecialItemPurchaser::Instance();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->gameObject().name, "Bicycle");
    for (Offer o : SpecialItemPurchaser::kOffers) EXPECT_EQ(bare->Price(o), 10);
}

TEST(SpecialItemPurchaser, TheStatusSaysWhyAnOfferIsClosedAndCountsDownToTheCheckThatOpensIt) {
    OffersLevel l;
    // A reference to the live component, so later reads show what the purchaser has written since.
    const engine::Text& status = *l.offers->soupStatusText;
    EXPECT_EQ(status.text, "") << "open";
    game::Data::SetCoinCount(10);
    l.offers->BuySoup();
    // No check has run since the purchase: buying refreshes the status itself.
    EXPECT_EQ(status.text, "you have one") << "the limit carried keeps it closed whatever the time";
    l.carried->numSoups = 2;
    // The limit rises along with the count, so the offer stays at its limit and only the wording
    // changes, from "one" to a number.
    l.offers->maxSoupToBuy = 2;
    l.Check();
    EXPECT_EQ(status.text, "you have 2");

    l.carried->numSoups = 0; // used up: now only the rest time keeps it closed
    struct Step {
        // The countdown aims at the first second past the rest, 86401 after the purchase. One
        // second in, 86400 remain, shown as 24:00:00; at 86400 one second remains; at 86401 the
        // text is empty.
        int64_t by;
        const char* status;
    };
    // a second after the purchase; exactly the rest time, which is not enough; one second past it
    for (Step s : {Step{1, "opens in 24:00:00"}, Step{86399, "opens in 00:00:01"}, Step{1, ""}}) {
        engine::UtcClock::Advance(s.by);
        l.Check();
        EXPECT_EQ(status.text, s.status) << engine::FormatUtc(engine::UtcClock::Now());
    }
    EXPECT_EQ(l.offers->TimeLeft(Offer::Soup), 0);
    // 100 hours, one minute and one second: the hours are not carried over into days.
    EXPECT_EQ(SpecialItemPurchaser::ClockText(100 * 3600 + 61), "100:01:01") << "a long rest in full hours";
}

TEST(SpecialItemPurchaser, WithoutTheCharacterNothingIsSold) {
    // the main menu opens the shop too; a soup bought there would go with the menu's stand-in
    testing_support::TestWorld t;
    // The panel fragment ends in a comma, so one more object must follow it to close the list
    // properly.
    t.AddScene(std::string(R"({"objects": [)") + kPanel + R"({"name": "Menu"}]})");
    engine::UtcClock::Set(At("2027-01-01T00:00:00Z"));
    t.Seconds(1.1f);
    auto* offers = t.world().Find("Offers")->GetComponent<SpecialItemPurchaser>();
    EXPECT_FALSE(offers->buySoupButton->interactable);
    EXPECT_EQ(offers->soupStatusText->text, "buy in a level");
    // Gold is ample and the stored moment is long past, so the missing character is the only
    // reason left to refuse.
    game::Data::SetCoinCount(100);
    offers->BuySoup();
    EXPECT_EQ(game::Data::GetCoinCount(), 100);
    // A refused purchase must not start the rest time either.
    EXPECT_EQ(game::Data::Store().prefs.GetString("soupAbleToBuy"), "0001-01-01T00:00:00Z");
    // This test sets the clock without the fixture, so it has to hand it back itself.
    engine::UtcClock::UseSystem();
}

TEST(SpecialItemPurchaser, TheShopsPanelIsTheInstanceAcrossLoadsAndABareOneGivesWayToIt) {
    testing_support::TestWorld t;
    t.AddScene(R"({"objects": [{"name": "Level"}]})");
    // The bare instance must exist before the shop is made, or there would be nothing for the
    // shop's panel to replace.
    SpecialItemPurchaser* bare = SpecialItemPurchaser::Instance(); // the end of a level before any shop
    ASSERT_NE(bare, nullptr);
    game::PurchaseManager::inst();
    SpecialItemPurchaser* panel = SpecialItemPurchaser::Instance();
    // From here on the old pointer is only compared, never followed, because the panel has taken
    // its object's place.
    ASSERT_NE(panel, bare);
    EXPECT_EQ(panel->gameObject().name, "DailySpecials");

    // The panel has to outlive the change of scene; a new instance made after the load would fail
    // the pointer comparison.
    t.LoadScene("test_inventory"); // a level without a panel of its own
    EXPECT_EQ(SpecialItemPurchaser::Instance(), panel);
    std::vector<SpecialItemPurchaser*> all;
    t.world().FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u) << "no bare panel is made while the shop's exists";
    for (Offer o : SpecialItemPurchaser::kOffers) EXPECT_EQ(panel->Price(o), 10);
}
