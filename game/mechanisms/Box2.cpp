#include "game/mechanisms/Box2.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

#include <stdexcept>

namespace game {

BRIMBLE_COMPONENT(Box2);

void Box2::Describe(engine::Fields<Box2>& f) {
    f.Private("rBody", &Box2::rBody).Private("origGravScale", &Box2::origGravScale);
}

void Box2::Awake() {
    rBody.Reset(GetComponent<engine::Rigidbody>());
    if (!rBody) {
        world().Destroy(*this);
        return;
    }
    origGravScale = rBody->gravityScale;
}

void Box2::OnEnable() {
    if (rBody) speed_.Follow(*this, [this](float speed) { ApplySpeed(speed); });
}

void Box2::OnDisable() {
    speed_.Stop();
}

// A body removed since is reported by the listener as an exception line, and the game goes on.
void Box2::ApplySpeed(float speed) {
    engine::Rigidbody* body = rBody.get();
    if (!body) throw std::runtime_error("Box2: its physics body is gone");
    body->gravityScale = origGravScale * speed;
}

} // namespace game
