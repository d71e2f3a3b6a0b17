#pragma once
// The result of a finished level: the three stars won, the gold each pays in this finish and
// whether it was stored before. A star pays only the first time it is won: in the tutorial levels
// (1 to 15) 35, 15 and 50 gold for the first, second and third star, from level 16 on 50, 25 and
// 75. The level items the character still holds are paid at the daily offers' prices.
#include "engine/core/Fields.h"

#include <array>

namespace game {

class PlayerInventory;
class SpecialItemPurchaser;

struct CoinsAndStars {
    int lvlIndex = 0;
    bool firstStar = false;  // all carrots of the level collected (earlier plays count)
    bool secondStar = false; // the character has all its lives
    bool thirdStar = false;  // all three secret ingredients collected
    int firstCoins = 0, secondCoins = 0, thirdCoins = 0;
    bool firstStarBefore = false, secondStarBefore = false, thirdStarBefore = false;

    int starCoins() const { return firstCoins + secondCoins + thirdCoins; }
    int starCount() const { return int(firstStar) + int(secondStar) + int(thirdStar); }

    static void Describe(engine::Fields<CoinsAndStars>& f);
};

// Gold of the first, second and third star in a level.
std::array<int, 3> StarGold(int lvlIndex);

// The stars won now, with "before" read from the save store and gold for each star new to it.
CoinsAndStars DecideCoinsAndStars(int lvlIndex, bool allCarrots, bool fullLives, bool allIngredients);

// What the character's soups, muffins and apples are worth at the daily offers' prices; 0 without
// either.
int LevelItemsWorth(const PlayerInventory* carried, const SpecialItemPurchaser* prices);

} // namespace game
