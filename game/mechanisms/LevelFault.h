#pragma once
// One log line for a fault in the level data, naming the scene and the object:
// `FatDestroy: scene "Level07" object "Boxes/Box2/breaker": has no parent object; it stays inert`.
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace game {

void ReportLevelFault(std::string_view component, const engine::Object& where, std::string_view fault);

} // namespace game
