/*
 * Resolves a key to its text; an empty key skips the lookup, and an empty entry counts as missing.
 */
#include "game/ui/TextOrKey.h"

#include "game/save/Data.h"

#include <optional>

namespace game {

std::string TextOrKey(const std::string& key, const engine::Object* context) {
    if (key.empty()) return key;
    std::optional<std::string> found = Data::GetTextFromDB(key, context);
    return found && !found->empty() ? *found : key;
}

} // namespace game
