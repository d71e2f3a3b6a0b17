/*
 * Joins the object's path, the component's registered type name (or "component" without type
 * information) and the caller's text into one log line. It changes no state: stopping the
 * component is left to the caller.
 */
#include "game/enemies/LevelDataFault.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

void ReportInert(const engine::Component& c, std::string_view what) {
    const engine::TypeInfo* info = c.typeInfo();
    engine::Log::Info("object \"" + c.gameObject().path() + "\" " +
                      (info ? info->name : std::string("component")) + ": " + std::string(what) +
                      "; it stays inert");
}

} // namespace game
