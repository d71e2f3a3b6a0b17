/*
 * Turns a star total into a medal and a medal into its name.
 */
#include "game/ui/RecipeMedal.h"

namespace game {

// The tests run from the highest limit down, so each needs only its lower bound: 12 fails 15,
// passes 11 and gives A_CLASS.
std::optional<ShareType> MedalForStars(int stars) {
    if (stars >= 15) return FacebookHandler::PREMIUM;
    if (stars >= 11) return FacebookHandler::A_CLASS;
    if (stars >= 6) return FacebookHandler::GOOD;
    return std::nullopt;
}

std::string_view ShareTypeName(ShareType type) {
    switch (type) {
    case FacebookHandler::GOOD:
        return "GOOD";
    case FacebookHandler::A_CLASS:
        return "A_CLASS";
    case FacebookHandler::PREMIUM:
        return "PREMIUM";
    }
    return "GOOD";
}

} // namespace game
