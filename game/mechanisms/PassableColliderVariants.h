#pragma once
// The one-way floors that do more than switch their collider:
// - PassableColliderBalkon: a balcony whose railing is drawn in front of the player while the
//   player stands on it and behind while passing through from below.
// - PassableColliderElevator: a floor riding on an elevator, whose backdrop (optional) goes behind
//   the player standing on it and in front of a player passing by.
// - PassableColliderPomicneDaske: the floor of the drop boards; it tells them whether the player
//   is above, and they decide with their animation whether the solid box is on.
#include "engine/core/Ref.h"
#include "game/mechanisms/PassableCollider.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PomicneDaske;

class PassableColliderBalkon : public PassableCollider {
public:
    engine::Ref<engine::SpriteRenderer> ograda; // the railing

    void ColliderEnable() override;
    void ColliderDisable() override;
    static void Describe(engine::Fields<PassableColliderBalkon>& f);
};

class PassableColliderElevator : public PassableCollider {
public:
    engine::Ref<engine::SpriteRenderer> pozadina; // the backdrop; optional

    void ColliderEnable() override;
    void ColliderDisable() override;
    static void Describe(engine::Fields<PassableColliderElevator>& f);
};

class PassableColliderPomicneDaske : public PassableCollider {
public:
    void ColliderEnable() override;
    void ColliderDisable() override;
    static void Describe(engine::Fields<PassableColliderPomicneDaske>& f);

    void Awake() override;

private:
    engine::Ref<PomicneDaske> pomicneDaske; // found below it when it is made
};

} // namespace game
