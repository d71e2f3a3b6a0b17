/*
 * Registers three test components; the value TestStart reads is thrown away, since only the read
 * itself matters there.
 */
#include "game/core/TestComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(TestMoveObject);
BRIMBLE_COMPONENT(TestStart);
BRIMBLE_COMPONENT(GetSceneNames);

void TestMoveObject::Start() {
    transform().SetPosition({2000, 2000, 0});
}

void TestStart::Start() {
    (void)Data::GetLevelStar(0, Data::LEVEL_FIRST_STAR);
}

} // namespace game
