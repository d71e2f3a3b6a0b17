/*
 * Starts the elevator on the same object by setting its flags directly. Unlike Use, this cannot
 * switch a running elevator off, nor is it refused while the body moves.
 */
#include "game/mechanisms/ElevatorFatAction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/mechanisms/ElevatorMover.h"

namespace game {

BRIMBLE_COMPONENT(ElevatorFatAction);

bool ElevatorFatAction::FatUse(engine::Object&) {
    ElevatorMover* elevator = GetComponent<ElevatorMover>();
    if (!elevator || elevator->inert()) return false;
    elevator->oneWay = true;
    elevator->activated = true;
    return true;
}

} // namespace game
