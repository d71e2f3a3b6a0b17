#pragma once
// PhysicsWorld: the world's 2D physics (Box2D 2.4), made on first use by GetService<PhysicsWorld>()
// and run in Phase::Physics of every fixed step:
//   1. bodies and static colliders whose object moved since the last step are teleported, and
//      changed collider fields, layers and parents are applied; only the bodies and colliders on
//      transforms that changed (moved, re-parented, a new layer) or whose PhysicsFields were
//      written are looked at;
//   2. b2World::Step(fixedDeltaTime, 8 velocity, 3 position iterations);
//   3. dynamic and kinematic bodies that are awake (or fell asleep in this step) write their position
//      and rotation back to their objects;
//   4. the contacts that began or ended in the step are dispatched (Enter, then Stay every fixed
//      step while touching, then Exit) to every component of the collider's object and, when it is
//      another one, of its body's object; components that are switched off get them too, as long as
//      their object is active. Box2D's callbacks only queue: nothing changes the world inside them.
//      Whether a pair has a Stay hook is settled when it begins; a Stay hook added later is heard
//      from the next contact on.
// Colliders without a Rigidbody near the origin share one static Box2D body. Colliders Box2D cannot
// hold (more than 100 km out, or reaching more than 100 km from their body) refuse the scene file
// they are in; made so at run time they stay out of the world, reported once, until they fit.
//
// Queries see the physics world as of the last step and allocate nothing.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsField.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider;
struct ColliderShape;
class ContactTracker;
class Rigidbody;

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g); // m/s², default (0, -9.81)

    // One fixed step of dt seconds (the Physics hook calls it with fixedDeltaTime).
    void Step(float dt);

    // Colliders whose shapes overlap the box [min, max] (touching counts), on layers in layerMask;
    // writes at most out.size() of them and returns how many it wrote.
    int OverlapArea(Vec2 min, Vec2 max, uint32_t layerMask, std::span<Collider*> out,
                    QueryTriggers triggers = QueryTriggers::Include) const;
    // The closest collider on layers in layerMask along the ray, within distance metres. Shapes that
    // contain the origin are not hit.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                      QueryTriggers triggers = QueryTriggers::Include) const;

    // Touching collider pairs now.
    int contactCount() const;
    int bodyCount() const;
    // Dynamic and kinematic bodies that are not sleeping.
    int awakeBodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;

    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c, bool dispatch);
    void EnableBody(Rigidbody& rb);
    void DisableBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb, bool dispatch);
    b2Body& EnsureBody(Rigidbody& rb);

    void Reattach(Collider& c);
    void TakeChanges();
    void Collect(Transform& t, uint64_t step);
    void SyncBodies(float dt);
    void Teleport(Rigidbody& rb);
    void SyncColliders();
    template <class T>
    void TakeWritten(std::vector<PhysicsFieldOwner*>& written, std::vector<Ref<T>>& out, uint64_t step);
    static void UnlistWritten(std::vector<PhysicsFieldOwner*>& written, PhysicsFieldOwner& owner);
    void SyncCollider(Collider& c);
    void WriteBack();
    void WriteBack(Rigidbody& rb);
    void ApplySettings(Rigidbody& rb, bool first);
    void UpdateMass(Rigidbody& rb);
    void RefreshCollider(Collider& c);
    void ApplyColliderFields(Collider& c);
    ColliderShape BuildShape(Collider& c);
    bool InReach(Collider& c, const ColliderShape& local);
    void Refuse(Collider& c);
    void RetryRefused();
    static const Object& FrameObjectOf(const Collider& c);
    void CreateFixture(Collider& c, b2Body& body);
    b2Body& SharedStatic();
    static ColliderShape FixtureShape(const Collider& c, const ColliderShape& local);
    void RefitBoxes(b2Fixture& fixture);
    void MarkSynced(Rigidbody& rb);
    // The body's contacts are read afresh for their next Stay (see ContactTracker::Unsettle).
    void Unsettle(b2Body& body);
    static Rigidbody* OwnerOf(const Collider& c);
    void UnlistMade(Rigidbody& rb);
    template <class T> static void Unlist(std::vector<T*>& list, T& item);

    World& world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<ContactTracker> contacts_;
    b2Body* sharedStatic_ = nullptr; // the static colliders near the origin (made on first use)
    std::vector<Rigidbody*> bodies_;
    // The same bodies' Box2D bodies in the order they were made, null where one went: walked
    // backwards it is Box2D's own list (which puts a new body first), without chasing its links.
    std::vector<b2Body*> madeOrder_;
    size_t madeOrderGaps_ = 0;
    std::vector<Collider*> colliders_;
    // The transforms of bodies and colliders (and their ancestors) that moved, were re-parented or
    // changed layer since the last step; and the bodies and colliders found on and below them.
    TransformChanges changes_;
    std::vector<Ref<Rigidbody>> changedBodies_;
    std::vector<Ref<Collider>> changedColliders_;
    // The bodies and colliders whose PhysicsFields were written since the last step.
    std::vector<PhysicsFieldOwner*> writtenBodies_, writtenColliders_;
    std::vector<Rigidbody*> awake_, awakeNow_; // bodies awake after the last step (null: removed since)
    std::vector<Collider*> refused_;           // out of Box2D's range, looked at again when they change
    std::vector<Ref<Rigidbody>> movers_;       // bodies given a MovePosition for the next step
    bool forcesToClear_ = false;               // a force was applied since the last step
    int hook_ = 0;
};

} // namespace engine
