/*
 * Gives a level a working exit: Awake adds an EndGame component to the marker's object and then
 * sets its sound field. Type and field are reached by name through the engine, so a wrong name
 * shows up as a logged error at run time, not as a build error.
 */
#include "game/core/PlaceholderLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

#include <memory>
#include <string>

namespace game {

BRIMBLE_COMPONENT(PlaceholderLevel);

namespace {
constexpr const char* kExitType = "EndGame";
constexpr const char* kExitSound = "sfx/levelEnd";
} // namespace

void PlaceholderLevel::Describe(engine::Fields<PlaceholderLevel>&) {}

void PlaceholderLevel::Awake() {
    engine::Object& o = gameObject();
    // Scans first so that an object that already carries an EndGame keeps it, with its own sound,
    // and gets no second one.
    for (const std::unique_ptr<engine::Component>& c : o.components())
        if (const engine::TypeInfo* info = engine::ComponentRegistry::InfoOf(*c);
            info && info->name == kExitType)
            return; // already a real exit
    engine::Component* exit = o.AddComponent(kExitType);
    if (!exit) {
        engine::Log::Error("PlaceholderLevel \"" + o.path() + "\": no component type \"" + kExitType +
                               "\"; this level has no exit",
                           &o);
        return;
    }
    std::string error;
    if (!engine::SetField(*exit, "sound", engine::Value(kExitSound), error))
        engine::Log::Error("PlaceholderLevel \"" + o.path() + "\": " + error, &o);
}

} // namespace game
