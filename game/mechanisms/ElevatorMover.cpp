/*
 * Moves the platform by setting its body's velocity on each physics step. Awake checks the level
 * data and settles the bounds, Update works out the easing factor and plays the start sound, and
 * FixedUpdate decides on turning, stopping and speed. They share `activated`, which switches and
 * the fat action also set, and `direction`, which changes only at a bound.
 */
#include "game/mechanisms/ElevatorMover.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/OnScreen.h"

#include <algorithm>
#include <cmath>

namespace game {

BRIMBLE_COMPONENT(ElevatorMover);

void ElevatorMover::Describe(engine::Fields<ElevatorMover>& f) {
    f.Public("axis", &ElevatorMover::axis)
        .Public("activated", &ElevatorMover::activated)
        .Public("oneWay", &ElevatorMover::oneWay)
        .Public("speed", &ElevatorMover::speed)
        .Public("max", &ElevatorMover::max)
        .Public("min", &ElevatorMover::min)
        .Public("direction", &ElevatorMover::direction)
        .Public("stopAtStartPos", &ElevatorMover::stopAtStartPos)
        .Public("ignoreButtonWhileMoving", &ElevatorMover::ignoreButtonWhileMoving)
        .Public("stopAt", &ElevatorMover::stopAt)
        .Public("images", &ElevatorMover::images)
        .Public("speedUpOutOfScreen", &ElevatorMover::speedUpOutOfScreen)
        .Public("startSound", &ElevatorMover::startSound)
        .Private("lastActivated", &ElevatorMover::lastActivated)
        .Private("globalSpeed", &ElevatorMover::globalSpeed)
        .Private("origSpeed", &ElevatorMover::origSpeed)
        .Private("maxSpeed", &ElevatorMover::maxSpeed)
        .Private("startPos", &ElevatorMover::startPos)
        .Private("distanceToEnd", &ElevatorMover::distanceToEnd)
        .Private("canStopMidMovement", &ElevatorMover::canStopMidMovement)
        .Private("ignoreFirstStopAtStart", &ElevatorMover::ignoreFirstStopAtStart)
        .Private("leftFirstMidMoveStopArea", &ElevatorMover::leftFirstMidMoveStopArea)
        .Private("lastIsVisible", &ElevatorMover::lastIsVisible)
        .Method("ClearOneWay", &ElevatorMover::ClearOneWay);
}

void ElevatorMover::Awake() {
    origSpeed = speed;
    body_ = GetComponent<engine::Rigidbody>();
    const char* fault = !body_ ? "no Rigidbody on its object"
                        : !min.has_value() || !max.has_value()
                            ? "no bounds (both \"min\" and \"max\" are needed)"
                            : nullptr;
    if (fault) {
        engine::Log::Info("ElevatorMover on \"" + gameObject().path() + "\": " + fault +
                          "; it stays where it is");
        // This flag makes Update, FixedUpdate, Toggle and the fat action return early. They must,
        // since the code behind them reads bounds that may be missing.
        inert_ = true;
        activated = false;
        return;
    }
    body_->interpolate = true; // it is drawn between physics steps while it carries the player
    startPos = body_->position();
    float start = StartCoordinate();
    // The bounds are widened to take in the start position: with min 2, max 6 and a start at 1,
    // the range becomes 1 to 6.
    min = std::min(start, *min);
    max = std::max(start, *max);
    // The halt on the way is only for a start strictly between the bounds. A start on a bound is
    // handled by the turn there, in FixedUpdate.
    canStopMidMovement = stopAtStartPos && start != *min && start != *max;
    // Turns an elevator that starts on a bound and points outwards. Otherwise its first physics
    // step would count as reaching that bound and could stop it at once.
    CheckDirection();
    if (images.empty()) {
        std::vector<engine::SpriteRenderer*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (engine::SpriteRenderer* r : found) images.emplace_back(r);
    }
    lastIsVisible = visible();
    ApplyScreenRule(lastIsVisible);
    // An elevator placed running therefore plays its start sound on the first Update.
    lastActivated = false;
}

void ElevatorMover::OnEnable() {
    // Drops any off-screen speed-up left from before. The world speed is kept apart in
    // globalSpeed, so `speed` itself is not scaled by it.
    speed = origSpeed;
    speedListener_.Follow(*this, [this](float value) { globalSpeed = value; });
}

void ElevatorMover::OnDisable() {
    speedListener_.Stop();
}

bool ElevatorMover::Use(engine::Object&) {
    return Toggle();
}

bool ElevatorMover::UnUse(engine::Object&) {
    return Toggle();
}

// A pressure plate therefore starts an elevator when pressed and stops (or restarts) it when let go.
bool ElevatorMover::Toggle() {
    if (inert_) return false;
    // With ignoreButtonWhileMoving set, a switch can start a standing elevator but not halt one
    // whose body has velocity.
    if (ignoreButtonWhileMoving && body_ && body_->velocity() != engine::Vec2{}) return false;
    activated = !activated;
    return activated;
}

float ElevatorMover::Coordinate() const {
    engine::Vec2 p = body_ ? body_->position() : transform().position().xy();
    return axis == Axis::X ? p.x : p.y;
}

float ElevatorMover::StartCoordinate() const {
    return axis == Axis::X ? startPos.x : startPos.y;
}

// Reports each arrival once. With max 5 and a position of 5.02 going up, it turns to Negative and
// returns true; on the next step at 5.01 the direction is already Negative, so it returns false.
bool ElevatorMover::CheckDirection() {
    Direction before = direction;
    float p = Coordinate();
    if (p >= *max)
        direction = Direction::Negative;
    else if (p <= *min)
        direction = Direction::Positive;
    return direction != before;
}

// One image on screen is enough. With no images left the elevator counts as off screen.
bool ElevatorMover::visible() const {
    for (const auto& ref : images)
        if (const engine::SpriteRenderer* r = ref.get(); r && IsOnScreen(*r)) return true;
    return false;
}

void ElevatorMover::ApplyScreenRule(bool isVisible) {
    if (!speedUpOutOfScreen) return;
    // Off screen, a speed of 2 becomes 6 and a speed of 4 is held to 10. The tripling starts from
    // the current speed, so a repeated call would triple it again; FixedUpdate calls this only
    // when visibility changes.
    speed = isVisible ? origSpeed : std::min(3 * speed, maxSpeed);
}

void ElevatorMover::Update() {
    if (inert_) return;
    if (!activated) {
        lastActivated = false;
        return;
    }
    if (!lastActivated && startSound) SoundManager::Play(startSound, gameObject());
    float p = Coordinate();
    // Full speed holds until a third of a unit from a bound. Between bounds 0 and 10, position 5
    // gives 1, 9.8 gives 0.6 and 9.99 gives 0.2. Without the lower limit the speed would fade to
    // nothing and the bound would not be reached.
    distanceToEnd = std::clamp(3 * std::min(*max - p, p - *min), 0.2f, 1.0f);
    lastActivated = activated;
}

void ElevatorMover::SetVelocity(engine::Vec2 v) {
    if (body_) body_->SetVelocity(v);
}

void ElevatorMover::FixedUpdate() {
    if (inert_) return;
    bool isVisible = visible();
    if (isVisible != lastIsVisible) ApplyScreenRule(isVisible);
    lastIsVisible = isVisible;

    float p = Coordinate(), start = StartCoordinate();
    // Runs before the test of `activated`, so that a halt made here zeroes the velocity in the
    // same step.
    if (canStopMidMovement) {
        if (std::fabs(p - start) < StopDelta)
            MidMovementStop();
        else
            leftFirstMidMoveStopArea = true;
    }
    if (!activated) return SetVelocity({});

    if (CheckDirection()) {
        // a bound was reached; the last three stops leave the velocity to the next step
        if (oneWay) {
            activated = false;
            return SetVelocity({});
        }
        // Checked only on the step that turns. With stopAt Max and max 5, a turn at 5.03 is within
        // 0.5 and stops it. The direction is already reversed by then, so the next start leads
        // away from the bound.
        bool stops = (stopAtStartPos && std::fabs(p - start) < StopDelta) ||
                     (stopAt == StopAt::Max && std::fabs(p - *max) < StopDelta) ||
                     (stopAt == StopAt::Min && std::fabs(p - *min) < StopDelta);
        if (stops) {
            activated = false;
            return;
        }
    }
    // With an easing factor of 0.6, speed 2, world speed 0.5 and direction Negative, the velocity
    // is -0.6.
    float v = distanceToEnd * speed * globalSpeed * float(int(direction));
    SetVelocity(axis == Axis::X ? engine::Vec2{v, 0} : engine::Vec2{0, v});
}

// The elevator halts on its second physics step back inside the start zone after leaving it.
void ElevatorMover::MidMovementStop() {
    // An elevator setting off is still inside the start zone; without this test it would be halted
    // before getting away.
    if (!leftFirstMidMoveStopArea) return;
    if (ignoreFirstStopAtStart) {
        ignoreFirstStopAtStart = false;
        return;
    }
    activated = false;
    // Puts it exactly on its start, since it may halt up to half a unit away; the depth is kept.
    // The direction is not touched, so the next start carries on the same way.
    transform().SetPosition({startPos.x, startPos.y, transform().position().z});
    ignoreFirstStopAtStart = true;
    leftFirstMidMoveStopArea = false;
}

} // namespace game
