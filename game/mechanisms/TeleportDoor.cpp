/*
 * Ties a door's `opened` flag, its animation trigger and the inherited usable_ together: OpenDoor
 * and CloseDoor set all three. Switch calls reach them through ChangeState, a checkpoint through
 * LoadState. The trip itself is left to Teleport.
 */
#include "game/mechanisms/TeleportDoor.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

BRIMBLE_COMPONENT(TeleportDoor);

void TeleportDoor::Describe(engine::Fields<TeleportDoor>& f) {
    f.Base<Teleport>()
        .Public("animator", &TeleportDoor::animator)
        .Public("opened", &TeleportDoor::opened)
        .Method("OpenDoor", &TeleportDoor::OpenDoor)
        .Method("CloseDoor", &TeleportDoor::CloseDoor)
        .Method("ChangeState", &TeleportDoor::ChangeState);
}

void TeleportDoor::Start() {
    Teleport::Start();
    if (!animator) animator.Reset(gameObject().GetComponentInChildren<engine::Animator>());
    // Records the placed state, so a load that comes before any save returns the door to it.
    savedOpened_ = opened;
    // Only a closed door needs a call here, since usable_ already defaults to true to match an
    // open one.
    if (!opened) CloseDoor();
}

bool TeleportDoor::Use(engine::Object&) {
    ChangeState();
    return true;
}

bool TeleportDoor::UnUse(engine::Object&) {
    ChangeState();
    return true;
}

void TeleportDoor::OpenDoor() {
    opened = true;
    if (auto* a = animator.get()) a->SetTrigger("Otvori");
    usable_ = true;
}

void TeleportDoor::CloseDoor() {
    opened = false;
    if (auto* a = animator.get()) a->SetTrigger("Zatvori");
    usable_ = false;
}

void TeleportDoor::ChangeState() {
    if (opened)
        CloseDoor();
    else
        OpenDoor();
}

// Only a change is animated: a door that is already as it was saved keeps its pose.
void TeleportDoor::LoadState() {
    if (savedOpened_ == opened) return;
    if (savedOpened_)
        OpenDoor();
    else
        CloseDoor();
}

} // namespace game
