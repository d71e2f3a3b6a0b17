// The daily offers: their rest time in universal time, the carried limit, the price and the stored
// moment of the last purchase.
#include "game/economy/SpecialItemPurchaser.h"
#include "InventoryFixture.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/Selectable.h"
#include "game/save/Data.h"
#include "game/save/SaveStore.h"

#include <gtest/gtest.h>

using game::SpecialItemPurchaser;
using Offer = SpecialItemPurchaser::Offer;

namespace {

const char* kPanel = R"(
    {"name": "SoupItem", "id": "SoupItem", "tag": "Soup"}, {"name": "MuffinItem", "id": "MuffinItem", "tag": "Muffin"}, {"name": "AppleItem", "id": "AppleItem", "tag": "Health"},
    {"name": "BuySoup", "id": "BuySoup", "components": [{"type": "Button"}]},
    {"name": "Offers", "components": [{"type": "SpecialItemPurchaser", "fields": {
        "soupGO": "@SoupItem", "muffinGO": "@MuffinItem", "appleGO": "@AppleItem", "buySoupButton": "@BuySoup"}}]},)";

engine::UtcTime At(const char* text) {
    return *engine::ParseUtc(text);
}

struct OffersLevel : inventory_test::InventoryLevel {
    SpecialItemPurchaser* offers = nullptr;
    explicit OffersLevel(const char* now = "2027-01-01T00:00:00Z") : InventoryLevel(kPanel) {
        engine::UtcClock::Set(At(now));
        offers = t.world().Find("Offers")->GetComponent<SpecialItemPurchaser>();
        Check();
    }
    ~OffersLevel() { engine::UtcClock::UseSystem(); }
    void Check() { t.Seconds(1.1f); } // one periodic check
    std::string Stored(Offer o) const {
        return game::Data::Store().prefs.GetString(SpecialItemPurchaser::StoredKey(o));
    }
};

} // namespace

TEST(SpecialItemPurchaser, AFirstRunOpensEveryOfferAndABuyRestsItsOfferForMoreThanItsRestTime) {
    OffersLevel l;
    for (Offer o : SpecialItemPurchaser::kOffers) {
        EXPECT_TRUE(l.offers->IsOpen(o)) << int(o);
        EXPECT_EQ(l.Stored(o), "0001-01-01T00:00:00Z");
    }
    game::Data::SetCoinCount(25);
    l.offers->BuySoup();
    EXPECT_EQ(game::Data::GetCoinCount(), 15);
    EXPECT_EQ(l.carried->numSoups, 1);
    EXPECT_FALSE(l.offers->IsOpen(Offer::Soup));
    EXPECT_FALSE(l.offers->buySoupButton->interactable);
    EXPECT_EQ(l.Stored(Offer::Soup), "2027-01-01T00:00:00Z");
    l.offers->BuySoup();
    EXPECT_EQ(game::Data::GetCoinCount(), 15) << "a closed offer sells nothing";

    l.carried->numSoups = 0; // the soup was used up
    struct Step {
        int64_t by;
        bool open;
    };
    // 23 h 59 min, exactly 24 h (the rest must be exceeded), then 24 h and 1 s
    for (Step s : {Step{23 * 3600 + 59 * 60, false}, Step{60, false}, Step{1, true}}) {
        engine::UtcClock::Advance(s.by);
        l.Check();
        EXPECT_EQ(l.offers->IsOpen(Offer::Soup), s.open) << engine::FormatUtc(engine::UtcClock::Now());
        EXPECT_EQ(l.offers->buySoupButton->interactable, s.open);
    }
}

TEST(SpecialItemPurchaser, ShortOfGoldOrCarryingTheLimitBuysNothing) {
    OffersLevel l;
    game::Data::SetCoinCount(5);
    l.offers->BuyMuffin();
    EXPECT_EQ(game::Data::GetCoinCount(), 5);
    EXPECT_EQ(l.carried->numMuffins, 0);
    EXPECT_TRUE(l.offers->IsOpen(Offer::Muffin)) << "nothing changes, nothing is shown";

    l.carried->numApples = 1; // the limit of one, whatever the time
    l.Check();
    EXPECT_FALSE(l.offers->IsOpen(Offer::Apple));
    game::Data::SetCoinCount(100);
    l.offers->BuyApple();
    EXPECT_EQ(game::Data::GetCoinCount(), 100);
}

TEST(SpecialItemPurchaser, AnUnreadableStoredMomentCountsAsRestedWithOneLine) {
    OffersLevel l;
    game::Data::Store().prefs.SetString("muffinAbleToBuy", "yesterday");
    l.Check();
    l.Check();
    EXPECT_TRUE(l.offers->IsOpen(Offer::Muffin));
    EXPECT_EQ(l.t.log().Count("daily offer \"muffinAbleToBuy\": the stored time \"yesterday\" is unreadable"),
              1);
}

TEST(SpecialItemPurchaser, ALevelWithoutAPanelStillGivesThePrices) {
    inventory_test::InventoryLevel l;
    SpecialItemPurchaser* bare = SpecialItemPurchaser::Instance();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->gameObject().name, "Bicycle");
    for (Offer o : SpecialItemPurchaser::kOffers) EXPECT_EQ(bare->Price(o), 10);
}
