/*
 * Falls back to the key only when the lookup finds nothing; a text found empty stays empty.
 */
#include "game/story/StoryText.h"

#include "game/save/Data.h"

#include <optional>

namespace game {

std::string StoryText(std::string_view key, const engine::Object& context) {
    std::optional<std::string> text = Data::GetTextFromDB(key, &context);
    return text ? *text : std::string(key);
}

} // namespace game
