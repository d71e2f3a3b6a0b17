#pragma once
// The medal a finished recipe earns, which is also what its share posts: bronze (GOOD) for 6 to
// 10 of the recipe's 15 stars, silver (A_CLASS) for 11 to 14, gold (PREMIUM) for all 15; 5 or
// fewer earn none.
#include "game/ui/FacebookHandler.h"

#include <optional>
#include <string_view>

namespace game {

using ShareType = FacebookHandler::ShareType;

std::optional<ShareType> MedalForStars(int stars);
std::string_view ShareTypeName(ShareType type); // "GOOD", "A_CLASS", "PREMIUM"

} // namespace game
