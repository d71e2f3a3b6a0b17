#include "game/ui/RecipeMedal.h"

#include "engine/core/Log.h"

#include <string>

namespace game {

std::optional<ShareType> MedalForStars(int stars) {
    if (stars >= 15) return ShareType::PREMIUM;
    if (stars >= 11) return ShareType::A_CLASS;
    if (stars >= 6) return ShareType::GOOD;
    return std::nullopt;
}

std::string_view ShareTypeName(ShareType type) {
    switch (type) {
    case ShareType::GOOD:
        return "GOOD";
    case ShareType::A_CLASS:
        return "A_CLASS";
    case ShareType::PREMIUM:
        return "PREMIUM";
    }
    return "GOOD";
}

void ShareStandIn(ShareType medal, int recipeIndex, bool addCoins) {
    engine::Log::Info("share stand-in: " + std::string(ShareTypeName(medal)) + " for recipe " +
                      std::to_string(recipeIndex) + (addCoins ? ", with coins" : ", without coins"));
}

} // namespace game
