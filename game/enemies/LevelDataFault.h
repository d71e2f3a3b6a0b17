#pragma once
// Bad level data on an enemy (a reference that is missing, a spider without its heights): one
// plain log line naming the object, the component and what is wrong. The enemy stays inert and the
// level goes on.
#include <string_view>

namespace engine {
class Component;
}

namespace game {

// Writes `object "<path>" <Type>: <what>; it stays inert`.
void ReportInert(const engine::Component& c, std::string_view what);

} // namespace game
