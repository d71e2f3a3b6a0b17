#pragma once
// The text of a story key from the text database "TextDB". A key that is not there shows as the
// key itself, so the gap is plain to see on screen; the database writes its one error line for it.
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace game {

// `context` is the object that asks, named in the error line.
std::string StoryText(std::string_view key, const engine::Object& context);

} // namespace game
