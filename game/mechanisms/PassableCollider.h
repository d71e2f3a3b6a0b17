#pragma once
// PassableCollider: a one-way floor. It is solid only while the player's feet are above its top,
// so the player jumps up through it from below and stands on it. Each frame it compares the
// bottom of the player's box with its own top, with a margin of `offset` either way so it does
// not flicker: a passable floor turns solid once the feet are `offset` above the top, a solid one
// turns passable once they are more than `offset` below it. Its top follows its object, so a floor
// riding on an elevator keeps it.
//
// It tags its object "PassableCollider": the enemies' forward check ignores it, and the player's
// ground check does not count it as ground while it lets the player through.
// The variants change what making it solid or passable does (ColliderEnable, ColliderDisable).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
} // namespace engine

namespace game {

class PassableCollider : public engine::Behaviour {
public:
    float playerDownBound = 0; // bottom of the player's box this frame
    float myUpBound = 0;       // top of this collider when it started
    float myUpDelta = 0;       // myUpBound minus this object's y at start

    // Makes the floor solid; the base switches its collider on.
    virtual void ColliderEnable();
    // Makes the floor passable; the base switches its collider off.
    virtual void ColliderDisable();

    // Whether its collider is on (solid now).
    bool solid() const;

    static void Describe(engine::Fields<PassableCollider>& f);

    void Start() override;
    void Update() override;

protected:
    engine::Ref<engine::Collider> myCollider;

private:
    engine::Ref<engine::BoxCollider> playerBoxCollider;
    float offset = 0.05f; // the hysteresis margin
    float k = 1;          // -1 while solid, +1 while passable
};

} // namespace game
