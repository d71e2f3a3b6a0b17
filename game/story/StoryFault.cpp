/*
 * Builds the whole message before logging and hands the log the object as well; the scene name
 * comes from the object's own world.
 */
#include "game/story/StoryFault.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>

namespace game {

void ReportStoryFault(std::string_view component, const engine::Object& where, std::string_view fault) {
    engine::Log::Error(std::string(component) + ": scene \"" + where.world().sceneName + "\" object \"" +
                           where.path() + "\": " + std::string(fault),
                       &where);
}

} // namespace game
