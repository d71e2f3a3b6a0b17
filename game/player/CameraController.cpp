/*
 * Copies the tagged player's position to its own transform in LateUpdate, at a fixed depth. The
 * player is looked up once, in Start; without one the transform stays put.
 */
#include "game/player/CameraController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

BRIMBLE_COMPONENT(CameraController);

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Private("character", &CameraController::character)
        .Public("stopX", &CameraController::stopX)
        .Public("stoppedX", &CameraController::stoppedX);
}

void CameraController::FreezeX() {
    stopX = true;
    stoppedX = transform().position().x;
}

void CameraController::Start() {
    character.Reset(world().FindWithTag("Player"));
}

// After FreezeX at x 12, a character at (15, 4) gives (12, 4, kDepth): y still follows.
void CameraController::LateUpdate() {
    if (engine::Object* c = character.get()) {
        engine::Vec3 p = c->transform().position();
        transform().SetPosition({stopX ? stoppedX : p.x, p.y, kDepth});
    }
}

} // namespace game
