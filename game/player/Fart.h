#pragma once
// Fart: the fart cloud, a child of the player character while idle. The character fires it
// (detaches it, gives it its facing and force, sets the trigger "Fart" on its animator); while it
// plays, every loose body whose trigger contact begins is pushed once, the player along fartForce
// and everything else the opposite way, each with the same acceleration whatever its mass. At the
// end of the puff its animation calls ReturnFartToPlayer.
//
// Its trigger is off while the cloud rests on the character and on while it is out, so every puff
// begins its contacts afresh, the character's own body included. A body at rest meets nothing new,
// so a puff wakes the bodies it starts on: a fart while standing still lifts the character as much
// as one after a turn.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace engine {
class Collider;
class Object;
} // namespace engine

namespace game {

class Fart : public engine::Behaviour {
public:
    engine::Vec2 fartForce; // push per unit of mass, set by the player on each fart
    std::vector<engine::Ref<engine::Object>> alreadyMoved; // objects pushed by the current puff
    engine::Vec3 startPosition{-1.31f, -0.38f, 0}; // resting offset from the player, x mirrored by facing

    static void Describe(engine::Fields<Fart>& f);

    // Back to the player character: re-parented, placed at its resting offset, ready to fire again.
    void ReturnFartToPlayer();

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetPuffing(bool out);

    engine::Ref<engine::Collider> trigger_;
    std::array<engine::Collider*, 16> overlaps_{}; // what a puff starts on, woken; made once
    bool puffing_ = true;                          // as the trigger starts: on
};

} // namespace game
