#pragma once
// One log line for a fault in a story object or a cut-scene, naming the scene and the object:
// `StartAnimation: scene "CutScene_1" object "CutScene": field "pocetniKadar" is _5, but there are 4 frames`.
#include <string_view>

namespace engine {
class Object;
}

namespace game {

void ReportStoryFault(std::string_view component, const engine::Object& where, std::string_view fault);

} // namespace game
