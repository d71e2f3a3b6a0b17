/*
 * Looks up a key's text and fills its named places, one value after another in the order given.
 */
#include "game/economy/ShopText.h"

#include "game/save/Data.h"

namespace game {

std::string ShopText(const std::string& key,
                     std::initializer_list<std::pair<const char*, std::string>> values,
                     const engine::Object* context) {
    std::string text = Data::TextOrKey(key, context);
    for (const auto& [name, value] : values) {
        std::string place = std::string("{") + name + "}";
        // The search resumes behind the inserted value, so a value that contains its own place
        // cannot loop forever.
        for (size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size()))
            text.replace(at, place.size(), value);
    }
    return text;
}

} // namespace game
