#pragma once
// Box2: a loose box whose fall follows the world speed: while it is active its gravity scale is
// the one it was made with times the world speed, so in slow motion it falls as slowly as the rest
// of the world. Without a physics body on its object the component removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Box2 : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rBody; // its physics body
    float origGravScale = 1;              // the body's gravity scale when it was made

    static void Describe(engine::Fields<Box2>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySpeed(float speed);

    engine::SpeedListener speed_;
};

} // namespace game
