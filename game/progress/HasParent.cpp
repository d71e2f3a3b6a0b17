/*
 * Registers the marker component; having nothing to publish, it needs no Describe.
 */
#include "game/progress/HasParent.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

BRIMBLE_COMPONENT(HasParent);

} // namespace game
