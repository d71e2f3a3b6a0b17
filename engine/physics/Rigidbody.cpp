/*
 * Passes velocities, forces and sleep requests on to body_, the Box2D body that PhysicsWorld
 * manages. The enable, disable and destroy hooks only tell PhysicsWorld. While there is no body,
 * velocities wait in the pending members and the position comes from the transform. Calls that
 * change the motion run Stir first, because it acts only on a sleeping body and the change that
 * follows may wake it; they then refuse non-finite values before touching anything else.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
namespace {

// Indexed by the enum's value when writing and searched when reading, so the order must match
// BodyType: Dynamic 0, Kinematic 1, Static 2.
constexpr const char* kBodyTypeNames[] = {"Dynamic", "Kinematic", "Static"};

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void BadValue(const Rigidbody& rb, const char* what) {
    Log::Error("object \"" + rb.gameObject().path() + "\" Rigidbody: " + what + " must be finite; ignored",
               &rb.gameObject());
}

} // namespace

Value FieldCodec<BodyType>::Write(BodyType t) {
    return kBodyTypeNames[int(t)];
}

bool FieldCodec<BodyType>::Read(const Value& v, BodyType& out, std::string& error) {
    if (v.IsString()) {
        for (int i = 0; i < 3; ++i)
            if (v.AsString() == kBodyTypeNames[i]) {
                out = BodyType(i);
                return true;
            }
        error = "expected \"Dynamic\", \"Kinematic\" or \"Static\", got \"" + v.AsString() + "\"";
        return false;
    }
    // The range and whole-number tests come before the cast, so it can't make a value outside the
    // enum: 1 reads as Kinematic, while 1.5 and 3 are refused and out keeps its value.
    if (v.IsNumber() && v.AsDouble() >= 0 && v.AsDouble() <= 2 && v.AsDouble() == std::floor(v.AsDouble())) {
        out = BodyType(v.AsInt());
        return true;
    }
    error = "expected a body type name, got " + v.KindName();
    return false;
}

// The two velocities go through their accessors, so a loaded value gets the finite check and waits
// in the pending member while there is no body.
void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Public("bodyType", &Rigidbody::bodyType)
        .Public("useAutoMass", &Rigidbody::useAutoMass)
        .Public("mass", &Rigidbody::mass)
        .Public("gravityScale", &Rigidbody::gravityScale)
        .Public("drag", &Rigidbody::drag)
        .Public("angularDrag", &Rigidbody::angularDrag)
        .Public("freezeRotation", &Rigidbody::freezeRotation)
        .Public("interpolate", &Rigidbody::interpolate)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() {
    // Two loops, because one braced list can't mix pointers to float and bool fields.
    for (auto* f : {&mass, &gravityScale, &drag, &angularDrag}) f->Bind(*this);
    for (auto* f : {&useAutoMass, &freezeRotation}) f->Bind(*this);
    bodyType.Bind(*this);
}

Rigidbody::~Rigidbody() {
    // reached with a body only when the world itself goes away: no callbacks then
    if (body_)
        if (auto* physics = world().FindService<PhysicsWorld>()) physics->RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
    world().GetService<PhysicsWorld>().EnableBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = world().FindService<PhysicsWorld>()) physics->DisableBody(*this);
}

void Rigidbody::OnDestroy() {
    // true asks for the callbacks that the destructor leaves out.
    if (auto* physics = world().FindService<PhysicsWorld>()) physics->RemoveBody(*this, true);
}

void Rigidbody::Stir() {
    if (body_ && !body_->IsAwake())
        if (auto* physics = world().FindService<PhysicsWorld>()) physics->Unsettle(*body_);
}

Vec2 Rigidbody::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vec2 v) {
    Stir();
    if (!Finite(v)) return BadValue(*this, "velocity");
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
    // Setting zero doesn't ask for a wake-up here, as it gives the body no motion to simulate.
    if (v.SqrLength() > 0) body_->SetAwake(true);
}

float Rigidbody::angularVelocity() const {
    // Box2D works in radians per second: a spin of about 3.14 reads as 180.
    return body_ ? body_->GetAngularVelocity() / kDegToRad : pendingAngular_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    Stir();
    if (!std::isfinite(degreesPerSecond)) return BadValue(*this, "angular velocity");
    if (!body_) {
        pendingAngular_ = degreesPerSecond;
        return;
    }
    if (freezeRotation) return; // Box2D would still turn a fixed-rotation body that is given a spin
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
}

float Rigidbody::currentMass() const {
    return body_ ? body_->GetMass() : 0.0f;
}

Vec2 Rigidbody::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

bool Rigidbody::isSleeping() const {
    return body_ && !body_->IsAwake();
}
void Rigidbody::Sleep() {
    Stir();
    if (body_) body_->SetAwake(false);
}
void Rigidbody::WakeUp() {
    Stir();
    if (body_) body_->SetAwake(true);
}

// On a dynamic body of 2 kg, an impulse of 4 adds 2 m/s at once, while a force of 4 over a 0.02 s
// step adds 0.04 m/s. Without a body the push is dropped, not stored as a velocity would be.
void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    Stir();
    if (!Finite(force)) return BadValue(*this, "force");
    if (!body_) return; // Box2D also ignores forces on kinematic and static bodies
    // the physics world clears the forces after the next step, so a force acts during exactly one
    if (mode == ForceMode::Force) {
        body_->ApplyForceToCenter({force.x, force.y}, true);
        if (auto* physics = world().FindService<PhysicsWorld>()) physics->forcesToClear_ = true;
    } else
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody::MovePosition(Vec2 p) {
    Stir();
    if (!Finite(p)) return BadValue(*this, "MovePosition target");
    if (!body_) {
        transform().SetPosition({p.x, p.y, transform().position().z});
        return;
    }
    moveTarget_ = p;
    // moving_ keeps the body from being listed twice: calls with (1,0) and then (2,0) before a
    // step leave one entry and the target (2,0).
    if (!moving_)
        if (auto* physics = world().FindService<PhysicsWorld>()) physics->movers_.emplace_back(*this);
    moving_ = true;
}

BRIMBLE_COMPONENT(Rigidbody);

} // namespace engine
