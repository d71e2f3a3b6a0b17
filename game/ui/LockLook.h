#pragma once
// The open or locked look of a chooser's button (a level or a recipe): pressable with its open
// panel shown, or not pressable with its lock shown. The widget is the first Selectable on the
// button or below it.
namespace engine {
class Object;
}

namespace game::lock_look {

void Set(engine::Object& button, engine::Object* openPanel, engine::Object* lock, bool open);
bool Pressable(const engine::Object& button);

} // namespace game::lock_look
