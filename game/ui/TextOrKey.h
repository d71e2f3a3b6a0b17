#pragma once
// The text of a key of the text database "TextDB" for a label set from code, or the key itself
// when the database has none (the database writes its one error line naming context).
#include <string>

namespace engine {
class Object;
}

namespace game {

std::string TextOrKey(const std::string& key, const engine::Object* context);

} // namespace game
