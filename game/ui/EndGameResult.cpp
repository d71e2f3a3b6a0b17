/*
 * Works out what a finish earns: which stars are won, which of them are new to the save, and the
 * gold for those. It reads the save and the carried items but writes nothing, so storing and
 * paying are left to the caller, and the save must be read before the new stars are stored.
 */
#include "game/ui/EndGameResult.h"

#include "game/economy/PlayerInventory.h"
#include "game/economy/SpecialItemPurchaser.h"
#include "game/save/Data.h"

namespace game {

namespace {
constexpr int kLastTutorialLevel = 15;
}

void CoinsAndStars::Describe(engine::Fields<CoinsAndStars>& f) {
    f.Public("lvlIndex", &CoinsAndStars::lvlIndex)
        .Public("firstStar", &CoinsAndStars::firstStar)
        .Public("secondStar", &CoinsAndStars::secondStar)
        .Public("thirdStar", &CoinsAndStars::thirdStar)
        .Public("firstCoins", &CoinsAndStars::firstCoins)
        .Public("secondCoins", &CoinsAndStars::secondCoins)
        .Public("thirdCoins", &CoinsAndStars::thirdCoins)
        .Public("firstStarBefore", &CoinsAndStars::firstStarBefore)
        .Public("secondStarBefore", &CoinsAndStars::secondStarBefore)
        .Public("thirdStarBefore", &CoinsAndStars::thirdStarBefore);
}

std::array<int, 3> StarGold(int lvlIndex) {
    if (lvlIndex <= kLastTutorialLevel) return {35, 15, 50};
    return {50, 25, 75};
}

CoinsAndStars DecideCoinsAndStars(int lvlIndex, bool allCarrots, bool fullLives, bool allIngredients) {
    CoinsAndStars r;
    r.lvlIndex = lvlIndex;
    r.firstStar = allCarrots;
    r.secondStar = fullLives;
    r.thirdStar = allIngredients;
    if (Data::IsLevelInBuild(lvlIndex)) { // a scene outside the build has nothing stored
        r.firstStarBefore = Data::GetLevelStar(lvlIndex, Data::LEVEL_FIRST_STAR);
        r.secondStarBefore = Data::GetLevelStar(lvlIndex, Data::LEVEL_SECOND_STAR);
        r.thirdStarBefore = Data::GetLevelStar(lvlIndex, Data::LEVEL_THIRD_STAR);
    }
    std::array<int, 3> gold = StarGold(lvlIndex);
    // Won and not yet stored is the only case that pays. In level 16 with all three stars won and
    // the first stored earlier, the gold is 0, 25 and 75.
    r.firstCoins = r.firstStar && !r.firstStarBefore ? gold[0] : 0;
    r.secondCoins = r.secondStar && !r.secondStarBefore ? gold[1] : 0;
    r.thirdCoins = r.thirdStar && !r.thirdStarBefore ? gold[2] : 0;
    return r;
}

int LevelItemsWorth(const PlayerInventory* carried, const SpecialItemPurchaser* prices) {
    if (!carried || !prices) return 0;
    // A count of zero or below is worth nothing, so a negative one cannot lower the sum.
    auto worth = [](int count, int price) { return count > 0 ? count * price : 0; };
    return worth(carried->numSoups, prices->soapPrice) + worth(carried->numMuffins, prices->muffinPrice) +
           worth(carried->numApples, prices->applePrice);
}

} // namespace game
