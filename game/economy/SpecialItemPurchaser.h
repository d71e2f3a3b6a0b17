#pragma once
// SpecialItemPurchaser: the daily offers panel. A soup, a muffin and an apple can each be bought
// for gold; an offer taken rests for its rest time (24 h by default) from the moment it was taken,
// in universal time, and is closed while the character already carries its limit of the item.
// The moment each offer was last taken is kept in the plain store ("soupAbleToBuy",
// "muffinAbleToBuy", "appleAbleToBuy", as 2027-01-01T00:00:00Z text), so the rest runs on across
// runs. The state is derived again every second from that moment and the carried items.
// The end of a level reads the three prices from Instance() to pay out the items not used.
// Under each buy button a status text says why a closed offer is closed: the time left until it
// opens ("opens in 23:59:58"), or that the character already carries its limit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/UtcClock.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Object;
class Text;
} // namespace engine

namespace game {

class SpecialItemPurchaser : public engine::Behaviour {
public:
    enum class Offer { Soup, Muffin, Apple };
    static constexpr std::array<Offer, 3> kOffers = {Offer::Soup, Offer::Muffin, Offer::Apple};

    engine::Ref<engine::Object> soupGO, muffinGO, appleGO; // given on purchase, counted by tag
    engine::Ref<engine::Button> buySoupButton, buyMuffinButton, buyAppleButton;
    engine::Ref<engine::Text> soupBuyTextFiled, muffinBuyTextFiled, appleBuyTextFiled; // the prices
    engine::Ref<engine::Text> soupStatusText, muffinStatusText, appleStatusText;       // why closed
    int maxSoupToBuy = 1, maxMuffinToBuy = 1, maxAppleToBuy = 1;
    int soapPrice = 10, muffinPrice = 10, applePrice = 10;
    bool soupAbleToBuy = false, muffinAbleToBuy = false, appleAbleToBuy = false;
    engine::UtcTime soupOldDate, muffinOldDate, appleOldDate; // the stored moments at the last check
    // now minus the stored moment, in seconds, at the last check
    int64_t soupDifferenceDateTime = 0, muffinDifferenceDateTime = 0, appleDifferenceDateTime = 0;
    int soupTimeLimitHours = 24, soupTimeLimitMinutes = 0, soupTimeLimitSeconds = 0;
    int muffinTimeLimitHours = 24, muffinTimeLimitMinutes = 0, muffinTimeLimitSeconds = 0;
    int appleTimeLimitHours = 24, appleTimeLimitMinutes = 0, appleTimeLimitSeconds = 0;
    engine::UtcTime dateTime = engine::UtcTime::Earliest(); // the last purchase that closed an offer
    float timeToCheckConst = 1;                             // seconds of game time between two checks

    // The registered panel; else the one in the current scene; else a bare one on a new object
    // "Bicycle", which serves only its prices.
    static SpecialItemPurchaser* Instance();
    static constexpr std::string_view StoredKey(Offer offer) {
        return offer == Offer::Soup     ? "soupAbleToBuy"
               : offer == Offer::Muffin ? "muffinAbleToBuy"
                                        : "appleAbleToBuy";
    }

    void BuySoup() { Buy(Offer::Soup); }
    void BuyMuffin() { Buy(Offer::Muffin); }
    void BuyApple() { Buy(Offer::Apple); }
    void CheckForSoup() { Check(Offer::Soup); }
    void CheckForMuffin() { Check(Offer::Muffin); }
    void CheckForApple() { Check(Offer::Apple); }

    void Buy(Offer offer);
    void Check(Offer offer);
    bool IsOpen(Offer offer) const;
    int Price(Offer offer) const;
    // Seconds from the last check until the check that opens the offer, as far as the rest time
    // goes (the rest must be exceeded, so one more than the rest remaining); 0 once rested.
    int64_t TimeLeft(Offer offer) const;
    // The line the offer's status text shows ("" without one).
    std::string StatusShown(Offer offer) const;
    // Whole seconds as hours, minutes and seconds: "23:59:58" (hours beyond 99 in full).
    static std::string ClockText(int64_t seconds);
    // The stored moment, or the earliest date when the key is missing or unreadable.
    engine::UtcTime StoredMoment(Offer offer);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<SpecialItemPurchaser>& f);

    struct OfferMembers; // the members of one offer

private:
    static const OfferMembers& Of(Offer offer);
    engine::Sequence CheckForDay();
    void ShowState(Offer offer); // the button and the status text of the offer's state
    std::string StatusOf(Offer offer) const;
    bool started_ = false;
    bool bare_ = false; // made by Instance() for a level without a panel
    // the status texts' lines of "TextDB", read once: a missing key is reported once, not each second
    std::string opensInLine_, carriedOneLine_, carriedLine_, inLevelLine_;
};

} // namespace game
