#pragma once
// Teleport: a portal the character works with the jump action (its trigger lies on the
// usable-object layer). A trip switches the darkness as `dark` says, plays the teleport sound and
// puts the character on the ground below `destination` (a ray straight down from it, at most
// kArrivalReach units, against the character's ground mask), so that the bottom of its collider
// rests on that ground. With `peek` the camera glides to the arrival over `peekTransition` seconds
// while the character's input is held. Both ends then refuse use for `disableTime` seconds of game
// time, so arriving on the partner does not throw the character straight back; a destination
// without a UseWithJump is passed over silently. A teleport without a destination is named in the
// log once when it starts and goes nowhere.
//
// Place a teleport with its position above the ground it stands on (the template's origin is the
// middle of the portal): a ray that starts inside the ground meets nothing, and the arrival then
// keeps the destination's own position.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/UseWithJump.h"
#include "game/progress/SaveStateExt.h"

namespace game {

// The darkness a teleport switches when the character passes.
enum class TurnDark { None = 0, On = 1, Off = 2 };

class Teleport : public SaveStateExt, public UseWithJump {
public:
    // How far below the destination the arrival's ground may lie, units.
    static constexpr float kArrivalReach = 10;

    engine::Ref<engine::Object> destination; // usually another teleport
    TurnDark dark = TurnDark::None;
    bool peek = false;           // glide the camera to the arrival point
    float peekTransition = 0.5f; // seconds of that glide
    engine::AudioClipAsset teleportSound;

    bool usable() const { return usable_; }

    void Start() override;
    // Starts the trip when the teleport accepts use; otherwise nothing.
    void UseObject(engine::Object& caller) override;
    // Refuses use for disableTime seconds of game time.
    engine::Sequence DisableForTime() override;
    engine::Sequence DoStuff(engine::Ref<engine::Object> caller);

    // Where the ground below the destination is, raised by `yOffsetPositiveValue`.
    engine::Vec3 PositionAfterTeleport(float yOffsetPositiveValue) const;
    // Where the character arrives: its collider's bottom on that ground; without a character, the
    // teleport's own position.
    engine::Vec3 PlayerPositionAfterTeleport() const;

    static void Describe(engine::Fields<Teleport>& f);

protected:
    bool usable_ = true;
    float disableTime = 0.666f;
};

} // namespace game
