#pragma once
// ElevatorMover: a platform on a kinematic body that slides along one axis between two bounds
// while it runs, turning at each bound. A switch turns it on and off (Usable); it may stop at one
// bound, at its start position, or at the next bound it reaches (oneWay, set by the fat elevator).
// Its speed follows the world speed, eases down near the bounds, and is tripled (up to maxSpeed)
// while none of its images is on screen, so a far-away elevator is not waited for.
//
// Bad level data (no bounds, no body) is reported once, naming the object, and the elevator
// stays where it is; the level goes on.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"
#include "game/player/Usable.h"

#include <optional>
#include <vector>

namespace engine {
class Rigidbody;
class SpriteRenderer;
} // namespace engine

namespace game {

class ElevatorMover : public engine::Behaviour, public Usable {
public:
    enum class Axis { Y = 0, X = 1 };
    enum class Direction { Positive = 1, Negative = -1 };
    enum class StopAt { Nothing = 0, Max = 1, Min = 2 };
    static constexpr float StopDelta = 0.5f; // a position this close counts as reached

    Axis axis = Axis::Y;
    bool activated = false;        // running
    bool oneWay = false;           // stop at the next bound reached
    float speed = 1;               // units per second at world speed 1
    std::optional<float> max, min; // world coordinates along the axis; both must be given
    Direction direction = Direction::Positive;
    bool stopAtStartPos = false;
    bool ignoreButtonWhileMoving = true; // switches are refused while the body moves
    StopAt stopAt = StopAt::Nothing;
    std::vector<engine::Ref<engine::SpriteRenderer>> images; // empty: every renderer below it
    bool speedUpOutOfScreen = true;
    engine::AudioClipAsset startSound;

    // Both flip `activated` unless refused while moving; the result is the new running state.
    bool Use(engine::Object& caller) override;
    bool UnUse(engine::Object& caller) override;
    // Switches with "clear one way" let a fat-started elevator run both ways again.
    void ClearOneWay() { oneWay = false; }

    // The level data was refused: the elevator never moves.
    bool inert() const { return inert_; }
    float distanceToEndFactor() const { return distanceToEnd; }
    float globalSpeedFactor() const { return globalSpeed; }
    float editorSpeed() const { return origSpeed; }
    bool visible() const;

    static void Describe(engine::Fields<ElevatorMover>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float Coordinate() const; // the body's position along the axis
    float StartCoordinate() const;
    bool CheckDirection(); // turns at a bound; whether the direction changed
    void ApplyScreenRule(bool isVisible);
    void MidMovementStop();
    void SetVelocity(engine::Vec2 v);
    bool Toggle();

    bool lastActivated = false;
    float globalSpeed = 1;
    float origSpeed = 1;
    float maxSpeed = 10;
    engine::Vec2 startPos;
    float distanceToEnd = 0.01f;
    bool canStopMidMovement = false;
    bool ignoreFirstStopAtStart = true;
    bool leftFirstMidMoveStopArea = false;
    bool lastIsVisible = false;
    bool inert_ = false;
    engine::Ref<engine::Rigidbody> body_;
    engine::SpeedListener speedListener_;
};

} // namespace game
