#pragma once
// Rigidbody: puts its object (and the colliders on it and its children) under the physics
// simulation. Units are metres, seconds, kilograms and degrees.
//
// The body is made when the component (or one of its colliders) first joins the physics world.
// Writing the object's position or rotation teleports the body at the next fixed step; after each
// step the simulated position is written back to the object. Switching the component off takes
// the body out of the world (its contacts end with Exit) until it is switched on again.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsField.h"

#include <cstdint>

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode {
    Force,   // acts during the next step: Δv = F / m · dt
    Impulse, // changes the velocity at once: Δv = J / m
};

class Rigidbody : public Component, public PhysicsFieldOwner {
public:
    PhysicsField<BodyType> bodyType = BodyType::Dynamic;
    PhysicsField<bool> useAutoMass = false; // mass from the colliders' density × area instead of `mass`
    PhysicsField<float> mass = 1.0f;        // kg, > 0
    PhysicsField<float> gravityScale = 1.0f;
    PhysicsField<float> drag = 0.0f; // linear damping, ≥ 0
    PhysicsField<float> angularDrag = 0.05f;
    PhysicsField<bool> freezeRotation = false;
    bool interpolate = false; // stored for the renderer; the simulation ignores it

    static void Describe(Fields<Rigidbody>& f);

    Rigidbody();
    ~Rigidbody() override;

    // Also the fields "velocity" and "angularVelocity": scene files, Instantiate and state copies
    // carry them.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // The mass in use: `mass`, or the colliders' total with useAutoMass; 0 for non-dynamic bodies.
    float currentMass() const;
    // The body's position (its object's origin) as of the last step.
    Vec2 position() const;

    bool isSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Moves the body to p during the next step with the velocity that gets it there, so it pushes
    // what is in the way (for kinematic platforms); the body's own velocity is kept afterwards.
    void MovePosition(Vec2 p);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    // Something other than the step may change the body: the contacts of a sleeping one are read
    // afresh (those of an awake one are anyway).
    void Stir();

    // The fields the body was last set up from, to notice changes.
    struct Settings {
        BodyType bodyType = BodyType::Dynamic;
        bool useAutoMass = false;
        float mass = 0, gravityScale = 0, drag = 0, angularDrag = 0;
        bool freezeRotation = false;
        bool operator==(const Settings&) const = default;
    };
    Settings current() const {
        return {bodyType, useAutoMass, mass, gravityScale, drag, angularDrag, freezeRotation};
    }

    b2Body* body_ = nullptr;
    Settings applied_;
    uint64_t syncedVersion_ = 0;
    Vec2 writtenPosition_;
    float writtenAngle_ = 0;
    Vec2 pendingVelocity_; // set before the body exists
    float pendingAngular_ = 0;
    Vec2 moveTarget_;
    bool moving_ = false;
    Vec2 velocityBeforeMove_;
    bool removing_ = false; // colliders look past a body that is going away
    int liveIndex_ = -1;
    uint64_t changedStep_ = 0; // the step that last found it among the changed
    int awakeAt_ = -1;         // place in the physics world's list of bodies awake after the last step
    int madeAt_ = -1;          // place in the physics world's bodies in the order they were made
    uint64_t awakeStep_ = 0;   // the last physics step after which it was awake
};

} // namespace engine

namespace engine {

// Body types are written by name in scene files ("Dynamic", "Kinematic", "Static"); numbers also read.
template <> struct FieldCodec<BodyType> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(BodyType t);
    static bool Read(const Value& v, BodyType& out, std::string& error);
};

} // namespace engine
