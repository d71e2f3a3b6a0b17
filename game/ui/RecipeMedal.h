#pragma once
// The medal a finished recipe earns, which is also what its share posts: bronze for 6 to 10 of
// the recipe's 15 stars, silver for 11 to 14, gold for all 15; 5 or fewer earn none.
#include <optional>
#include <string_view>

namespace game {

enum class ShareType { GOOD = 0, A_CLASS = 1, PREMIUM = 2 };

std::optional<ShareType> MedalForStars(int stars);
std::string_view ShareTypeName(ShareType type); // "GOOD", "A_CLASS", "PREMIUM"

// The share of a medal, until the social network's share is built: logs
// "share stand-in: <medal> for recipe <index>, with coins" (or "without coins") and changes nothing.
void ShareStandIn(ShareType medal, int recipeIndex, bool addCoins);

} // namespace game
