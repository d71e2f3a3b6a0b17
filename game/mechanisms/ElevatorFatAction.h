#pragma once
// ElevatorFatAction: beside an ElevatorMover, lets a fat character send the elevator off by
// standing on it: it runs to the next bound in its current direction and stops there.
#include "engine/core/Component.h"
#include "game/mechanisms/FatAction.h"

namespace game {

class ElevatorFatAction : public engine::Behaviour, public FatAction {
public:
    // Sets oneWay and starts the elevator on the same object; false when there is none.
    bool FatUse(engine::Object& caller) override;

    static void Describe(engine::Fields<ElevatorFatAction>&) {}
};

} // namespace game
