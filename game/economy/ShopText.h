#pragma once
// The shop's texts: keys of the text database "TextDB" (assets/text/TextDB.txt), some with
// "{name}" places that the caller fills.
#include <initializer_list>
#include <string>
#include <utility>

namespace engine {
class Object;
}

namespace game {

// The text of key with each "{name}" replaced by its value; the key itself when it is missing
// (with the database's error line, naming context).
std::string ShopText(const std::string& key,
                     std::initializer_list<std::pair<const char*, std::string>> values = {},
                     const engine::Object* context = nullptr);

} // namespace game
