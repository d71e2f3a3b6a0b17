#include "game/player/CameraController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

BRIMBLE_COMPONENT(CameraController);

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Private("character", &CameraController::character);
}

void CameraController::Start() {
    character.Reset(world().FindWithTag("Player"));
}

void CameraController::LateUpdate() {
    if (engine::Object* c = character.get()) {
        engine::Vec3 p = c->transform().position();
        transform().SetPosition({p.x, p.y, kDepth});
    }
}

} // namespace game
