#pragma once
// FollowTarget: sits on the level's main camera (with engine::Camera, tag "MainCamera") and keeps
// it at `offset` from the player character, positioned in LateUpdate, after every other update.
//
// On request it shifts the view below or above the character (LookDown / StopLookingDown, from the
// Down Arrow, the right stick and a vertical drag), freezes the camera along x or y (falling into
// water, the level's exit), and flies to a point of interest and back (PeekAt, a sequence the
// caller runs: switches show what they opened, a teleport where the character will land). While a
// peek runs the peek owns the camera's position and following is suspended. On tablets the
// viewport is narrowed to leave room for the tablet HUD.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <optional>

namespace game {

class FollowTarget : public engine::Behaviour {
public:
    // The view goes at most this far below and above its rest position.
    static constexpr float kMaxLookDown = 4.5f, kMaxLookUp = 2.0f;
    static constexpr float kLookReturnSeconds = 0.25f;
    // The viewport's y and height on a tablet, as screen fractions.
    static constexpr float kTabletViewportY = 0.07f, kTabletViewportHeight = 0.85f;

    engine::Ref<engine::Object> target; // if empty before the first frame: the object tagged "Player"
    engine::Vec3 offset{0, 2, -10};     // camera position relative to the target (depth included)
    engine::Vec3 origOffset{0, 2, -10}; // the rest offset, copied from offset before the first frame
    bool stopX = false, stopY = false;  // the axis is frozen …
    float stoppedX = 0, stoppedY = 0;   // … at this coordinate
    bool peeking = false;               // a peek runs (Parallax reads it)
    std::optional<engine::Vec3> peekTarget;
    engine::Ref<engine::Object> tabletCanvas; // HUD part shown only on tablets
    bool lookDown = false;                    // a Down sequence runs
    bool stopLookingDown = false;             // the look should end
    float lookDownTarget = 0;                 // the requested vertical shift (the negated amount)
    bool disableLookingDown = false;          // look requests are ignored

    // Positive amounts move the view below the target, negative above; applied at once, every call.
    void LookDown(float amount);
    // Raises the flag that the running look eases back to rest on (0.25 s). With no look running
    // the flag stays raised: the next LookDown then only returns to rest.
    void StopLookingDown() { stopLookingDown = true; }
    void DisableLookingDown() { disableLookingDown = true; }
    void EnableLookingDown() { disableLookingDown = false; }

    // Hold the camera's current x (or y) until unfrozen.
    void FreezeX();
    void FreezeY();
    void UnFreezeX() { stopX = false; }
    void UnFreezeY() { stopY = false; }

    // Flies to (target x, target y + the rest offset's y, the camera's z) in transitionDuration
    // seconds, stays peekDuration seconds of game time, flies back when returnCamera (else following
    // snaps back), and ends a running look. If the sequence is stopped part-way (its caller
    // removed), following resumes at once.
    engine::Sequence PeekAt(engine::Vec3 target, float peekDuration, bool returnCamera,
                            float transitionDuration);

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::Fields<FollowTarget>& f);

private:
    engine::Sequence Down();
    engine::TweenHandle ReturnOffsetToRest();

    engine::SequenceHandle down_;
    engine::Vec3 returnFrom_; // the offset when the return to rest began
};

} // namespace game
