/*
 * Switches its own object off in Awake when the debug tools are off, and otherwise leaves it as it
 * was.
 */
#include "game/ui/DebugOnly.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/core/GlobalSettings.h"

namespace game {

BRIMBLE_COMPONENT(DebugOnly);

void DebugOnly::Describe(engine::Fields<DebugOnly>&) {}

void DebugOnly::Awake() {
    if (!GlobalSettings::debugTools) gameObject().SetActive(false);
}

} // namespace game
