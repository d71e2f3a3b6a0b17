#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Box2D merges polygon points closer than a quarter of a centimetre; shapes stay above that.
constexpr float kMinExtent = 0.01f;
// Box2D works in floats: beyond 100 km from the origin a position is coarser than a centimetre, and
// far larger shapes overflow its mass and inertia. Colliders past either stay out of the world.
constexpr float kMaxReach = 1e5f;
// Static colliders this near the origin share one static body, their shapes placed in world
// coordinates, where a float still holds a tenth of a millimetre: Box2D's loops over bodies do not
// grow with the scenery and the pick-ups. Farther ones keep a body of their own, so their shapes
// keep their form.
constexpr float kSharedReach = 2000.0f;
// Bodies between asking the cache for one and looking whether it is awake, in the write-back.
constexpr size_t kWriteBackAhead = 8;

struct Frame {
    Vec2 origin;
    float angle = 0; // radians
};

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

std::string Where(const Component& c) {
    const TypeInfo* info = c.typeInfo();
    return "object \"" + c.gameObject().path() + "\" " + (info ? info->name : std::string("component"));
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// The value when it is finite and at least min; else the fallback, with a line naming the field.
float Checked(float v, float min, float fallback, const Component& c, const char* field, bool report) {
    if (std::isfinite(v) && v >= min) return v;
    if (report)
        Log::Error(Where(c) + " field \"" + field + "\": expected a number of at least " + Num(min) +
                       ", got " + Num(v) + "; using " + Num(fallback),
                   &c.gameObject());
    return fallback;
}

// An object's world position and rotation; false (frame untouched) when they are not finite.
bool ReadFrame(const Object& o, Frame& f, bool report = true) {
    Vec3 p = o.transform().position();
    float angle = o.transform().rotation() * kDegToRad;
    if (!Finite(p.xy()) || !std::isfinite(angle)) {
        if (report)
            Log::Error("object \"" + o.path() +
                           "\": position or rotation is not finite; its body stays where it was",
                       &o);
        return false;
    }
    f = {p.xy(), angle};
    return true;
}

bool Beyond(float v) {
    return std::isfinite(v) && std::fabs(v) > kMaxReach;
}

// What puts the collider out of Box2D's range (its body's position, or its shape in the body's
// frame), or nothing.
std::string OutOfReach(const Frame& body, const ColliderShape& local) {
    if (Beyond(body.origin.x) || Beyond(body.origin.y))
        return "position (" + Num(body.origin.x) + ", " + Num(body.origin.y) + ") is more than " +
               Num(kMaxReach) + " m from the origin";
    if (local.kind == ColliderShape::Kind::Circle) {
        if (Beyond(local.radius))
            return "radius " + Num(local.radius) + " m (after scale) is more than " + Num(kMaxReach) + " m";
    }
    for (const Vec2& p : local.points)
        if (Beyond(p.x + (p.x < 0 ? -local.radius : local.radius)) ||
            Beyond(p.y + (p.y < 0 ? -local.radius : local.radius)))
            return "its shape reaches more than " + Num(kMaxReach) + " m from its body";
    return "";
}

// A collider in a scene or template file that Box2D could not hold refuses the file: the file is
// wrong, not the moment.
std::string CheckReachInFile(const Component& component) {
    auto* c = dynamic_cast<const Collider*>(&component);
    if (!c) return "";
    const Object* body = &c->gameObject();
    for (const Object* o = body; o; o = o->transform().parent())
        if (o->GetComponent<Rigidbody>()) {
            body = o;
            break;
        }
    Frame f;
    if (!ReadFrame(*body, f, false)) return ""; // reported as the body joins the world
    std::string problem = OutOfReach(f, ShapeInBodyFrame(*c, *body));
    return problem.empty() ? "" : problem + ", which Box2D cannot hold";
}
const bool g_reachChecked = (AddComponentCheck(&CheckReachInFile), true);

bool Usable(const ColliderShape& s) {
    if (s.kind == ColliderShape::Kind::Circle)
        return Finite(s.points[0]) && std::isfinite(s.radius) && s.radius >= kMinExtent * 0.5f;
    for (const Vec2& p : s.points)
        if (!Finite(p)) return false;
    Vec2 e1 = s.points[1] - s.points[0], e2 = s.points[3] - s.points[0];
    float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
    return e1.Length() >= kMinExtent && e2.Length() >= kMinExtent && area >= kMinExtent * kMinExtent;
}

void SetPolygon(b2PolygonShape& poly, const ColliderShape& s) {
    b2Vec2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = ToB2(s.points[i]);
    poly.Set(pts, 4);
}

void SetCircle(b2CircleShape& circle, const ColliderShape& s) {
    circle.m_p = ToB2(s.points[0]);
    circle.m_radius = s.radius;
}

// The shape moved from a frame into world coordinates.
ColliderShape Placed(const ColliderShape& local, const Frame& f) {
    ColliderShape placed = local;
    float c = std::cos(f.angle), s = std::sin(f.angle);
    int n = local.kind == ColliderShape::Kind::Circle ? 1 : 4;
    for (int i = 0; i < n; ++i) {
        Vec2 p = local.points[i];
        placed.points[i] = f.origin + Vec2{c * p.x - s * p.y, s * p.x + c * p.y};
    }
    return placed;
}

bool NearOrigin(const Frame& f) {
    return std::fabs(f.origin.x) <= kSharedReach && std::fabs(f.origin.y) <= kSharedReach;
}

// Moves the fixture's broad-phase box to its shape's place, as b2Body::SetTransform does for all of
// a body's fixtures: for one fixture of the shared static body, which holds many. Box2D keeps the
// box in a public proxy struct (the one GetAABB reads) whose id its broad-phase takes.
void Refit(b2World& world, b2Fixture& f) {
    auto& proxy = const_cast<b2FixtureProxy&>(reinterpret_cast<const b2FixtureProxy&>(f.GetAABB(0)));
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    b2Vec2 displacement = box.GetCenter() - proxy.aabb.GetCenter();
    proxy.aabb = box;
    auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
    contacts.m_broadPhase.MoveProxy(proxy.proxyId, box, displacement);
    contacts.FindNewContacts(); // as the next step would: new pairs are seen in it
}

// A shared static fixture moved from one frame to another within its body. Box2D leaves the pairs of
// sleeping bodies as they were; those of a static body of its own would follow it, their manifolds
// being kept in the bodies' frames. The same is done here: what the manifolds hold in this fixture's
// frame moves with it.
void FollowMove(b2Fixture& f, const b2Transform& from, const b2Transform& to) {
    auto point = [&](b2Vec2& p) { p = b2Mul(to, b2MulT(from, p)); };
    auto normal = [&](b2Vec2& n) { n = b2Mul(to.q, b2MulT(from.q, n)); };
    for (b2ContactEdge* e = f.GetBody()->GetContactList(); e; e = e->next) {
        b2Contact& c = *e->contact;
        bool isA = c.GetFixtureA() == &f;
        if (!isA && c.GetFixtureB() != &f) continue;
        b2Manifold& m = *c.GetManifold();
        // the reference face (or first circle) is A's unless the type says B's
        bool referenceIsOurs = (m.type == b2Manifold::e_faceB) != isA;
        if (referenceIsOurs) {
            point(m.localPoint);
            if (m.type != b2Manifold::e_circles) normal(m.localNormal);
        } else {
            for (int i = 0; i < m.pointCount; ++i) point(m.points[i].localPoint);
        }
    }
}

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

int CheckedLayer(const Collider& c) {
    int layer = c.gameObject().layer;
    if (layer >= 0 && layer < Layers::kCount) return layer;
    Log::Error("object \"" + c.gameObject().path() + "\" layer " + std::to_string(layer) +
                   ": layers are 0 to 31; its colliders use layer 0",
               &c.gameObject());
    return 0;
}

} // namespace

template <class T> void PhysicsWorld::Unlist(std::vector<T*>& list, T& item) {
    int i = item.liveIndex_;
    if (i < 0) return;
    list[size_t(i)] = list.back();
    list[size_t(i)]->liveIndex_ = i;
    list.pop_back();
    item.liveIndex_ = -1;
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), b2_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      contacts_(std::make_unique<ContactTracker>()) {
    b2_->SetContactListener(&contacts_->listener());
    b2_->SetContactFilter(&contacts_->filter());
    // Box2D would clear every body's force after each step, writing all of them; only the steps
    // after a force was applied need it (forcesToClear_)
    b2_->SetAutoClearForces(false);
    Layers::CollisionMask(0); // reads layers.json now rather than inside a step
    bodies_.reserve(256);
    colliders_.reserve(256);
    hook_ = world_.AddHook(Phase::Physics, [this] { Step(world_.clock().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hook_);
    for (Transform* t : changes_.list) t->Take(); // none refers to the list after it
    // the world removes its objects first; whatever is left only forgets its Box2D parts
    for (Collider* c : colliders_) {
        c->transform().Unwatch();
        c->fieldList_ = nullptr;
        c->fieldsListed_ = false;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->liveIndex_ = -1;
    }
    for (Rigidbody* rb : bodies_) {
        rb->transform().Unwatch();
        rb->fieldList_ = nullptr;
        rb->fieldsListed_ = false;
        rb->body_ = nullptr;
        rb->liveIndex_ = -1;
        rb->madeAt_ = -1;
    }
    for (Collider* c : refused_) c->built_.refused = false;
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(b2_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
    if (Finite(g)) b2_->SetGravity(ToB2(g));
}

int PhysicsWorld::contactCount() const {
    return contacts_->count();
}
int PhysicsWorld::bodyCount() const {
    return b2_->GetBodyCount();
}

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const Rigidbody* rb : bodies_) n += rb->body_->IsAwake() && rb->body_->GetType() != b2_staticBody;
    return n;
}

// ---- the fixed step ------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    contacts_->BeginStep();
    TakeChanges(); // what the callbacks of the sync change is looked at in the next step
    SyncBodies(dt);
    SyncColliders();
    RetryRefused();
    b2_->Step(dt, 8, 3);
    if (forcesToClear_) {
        // before the callbacks: a force they add acts in the next step
        b2_->ClearForces();
        forcesToClear_ = false;
    }
    WriteBack();
    contacts_->Flush(true);
    contacts_->DispatchStay();
}

// The bodies and colliders on the transforms listed since the last step and below them: the only
// ones that can have moved or changed layer.
void PhysicsWorld::TakeChanges() {
    changedBodies_.clear();
    changedColliders_.clear();
    const uint64_t step = contacts_->step();
    for (Transform* t : changes_.list)
        if (t->Take()) Collect(*t, step);
    changes_.list.clear();
    TakeWritten(writtenBodies_, changedBodies_, step);
    TakeWritten(writtenColliders_, changedColliders_, step);
}

template <class T>
void PhysicsWorld::TakeWritten(std::vector<PhysicsFieldOwner*>& written, std::vector<Ref<T>>& out,
                               uint64_t step) {
    for (PhysicsFieldOwner* owner : written) {
        owner->fieldsListed_ = false;
        T& item = static_cast<T&>(*owner);
        if (item.changedStep_ == step) continue;
        item.changedStep_ = step;
        out.emplace_back(item);
    }
    written.clear();
}

void PhysicsWorld::UnlistWritten(std::vector<PhysicsFieldOwner*>& written, PhysicsFieldOwner& owner) {
    if (owner.fieldsListed_) std::erase(written, &owner);
    owner.fieldsListed_ = false;
    owner.fieldList_ = nullptr;
}

void PhysicsWorld::Collect(Transform& t, uint64_t step) {
    if (t.watched())
        for (auto& comp : t.object().components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                if (rb->body_ && rb->changedStep_ != step) {
                    rb->changedStep_ = step;
                    changedBodies_.emplace_back(*rb);
                }
            } else if (auto* c = dynamic_cast<Collider*>(comp.get())) {
                if (c->fixture_ && c->changedStep_ != step) {
                    c->changedStep_ = step;
                    changedColliders_.emplace_back(*c);
                }
            }
        }
    for (Object* child : t.children())
        if (child->transform().watchedBelow()) Collect(child->transform(), step);
}

void PhysicsWorld::SyncBodies(float dt) {
    // a settings change may end contacts, whose callbacks may remove bodies: the Refs tell
    for (const Ref<Rigidbody>& ref : changedBodies_)
        if (Rigidbody* rb = ref.get(); rb && rb->body_ && !(rb->current() == rb->applied_))
            ApplySettings(*rb, false);
    for (const Ref<Rigidbody>& ref : changedBodies_)
        if (Rigidbody* rb = ref.get(); rb && rb->body_ && rb->transform().version() != rb->syncedVersion_)
            Teleport(*rb);
    for (auto& ref : movers_) {
        Rigidbody* rb = ref.get();
        if (!rb || !rb->body_ || !rb->moving_) continue;
        b2Body& b = *rb->body_;
        rb->velocityBeforeMove_ = FromB2(b.GetLinearVelocity());
        b.SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b.GetPosition())) / dt));
        b.SetAwake(true);
    }
}

void PhysicsWorld::Teleport(Rigidbody& rb) {
    b2Body& b = *rb.body_;
    Unsettle(b); // a static body does not wake
    Frame f;
    if (ReadFrame(rb.gameObject(), f)) {
        b.SetTransform(ToB2(f.origin), f.angle);
        if (b.GetType() != b2_staticBody) b.SetAwake(true);
    }
    MarkSynced(rb);
}

void PhysicsWorld::SyncColliders() {
    for (const Ref<Collider>& ref : changedColliders_)
        if (Collider* c = ref.get(); c && c->fixture_) SyncCollider(*c);
}

void PhysicsWorld::SyncCollider(Collider& c) {
    bool moved = c.transform().version() != c.syncedVersion_;
    if (c.isTrigger != c.built_.isTrigger || (moved && OwnerOf(c) != c.rigidbody_)) {
        Reattach(c); // a new sensor flag or a new body means a new fixture
        return;
    }
    Ref<Collider> alive(c);
    if (moved || !(c.offset == c.built_.offset) || !(c.shapeSize() == c.built_.size)) RefreshCollider(c);
    if (alive && c.fixture_) ApplyColliderFields(c);
}

// Only bodies that are awake, or fell asleep in this step, can have moved: sleeping ones are skipped
// without being looked at.
void PhysicsWorld::WriteBack() {
    const uint64_t step = contacts_->step();
    awakeNow_.clear();
    // Box2D's order, which a body's write-back may depend on (a body on a child of another's object)
    for (size_t i = madeOrder_.size(); i-- > 0;) {
        // a pile's bodies are far out of the cache: they are asked for a few ahead
        if (i >= kWriteBackAhead) __builtin_prefetch(madeOrder_[i - kWriteBackAhead]);
        b2Body* b = madeOrder_[i];
        if (!b || !b->IsAwake()) continue;
        Rigidbody* rb = reinterpret_cast<Rigidbody*>(b->GetUserData().pointer);
        Unsettle(*b); // an awake body's contacts change in every step
        rb->awakeStep_ = step;
        awakeNow_.push_back(rb);
        WriteBack(*rb);
    }
    for (Rigidbody* rb : awake_) {
        if (!rb) continue;
        rb->awakeAt_ = -1;
        if (rb->awakeStep_ == step || !rb->body_) continue;
        // it fell asleep in this step: it keeps its contacts as they were, so their Stay reuses
        // what was read
        Unsettle(*rb->body_);
        WriteBack(*rb);
    }
    awake_.swap(awakeNow_);
    for (size_t i = 0; i < awake_.size(); ++i) awake_[i]->awakeAt_ = int(i);
    for (auto& ref : movers_)
        if (Rigidbody* rb = ref.get(); rb && rb->moving_) {
            if (rb->body_) rb->body_->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            rb->moving_ = false;
        }
    movers_.clear();
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    b2Body& b = *rb.body_;
    if (rb.moving_) {
        b.SetLinearVelocity(ToB2(rb.velocityBeforeMove_));
        rb.moving_ = false;
    }
    if (b.GetType() == b2_staticBody || !b.IsEnabled()) return;
    Vec2 p = FromB2(b.GetPosition());
    float angle = b.GetAngle();
    if (p == rb.writtenPosition_ && angle == rb.writtenAngle_) return;
    Transform& t = rb.transform();
    const bool changedBefore = t.changed();
    t.SetPosition({p.x, p.y, t.position().z});
    if (angle != rb.writtenAngle_) t.SetRotation(angle / kDegToRad);
    // the move is the body's own: nothing on the object needs a look for it (what is on children
    // may, a body of their own)
    if (!changedBefore && !t.watchedInChildren()) t.Forget();
    rb.writtenPosition_ = p;
    rb.writtenAngle_ = angle;
    // the move is the body's own, not a teleport: neither it nor its colliders resync
    rb.syncedVersion_ = t.version();
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        Collider* c = ColliderOf(f);
        c->syncedVersion_ = c->transform().version();
    }
}

void PhysicsWorld::UnlistMade(Rigidbody& rb) {
    if (rb.madeAt_ < 0) return;
    madeOrder_[size_t(rb.madeAt_)] = nullptr;
    rb.madeAt_ = -1;
    if (++madeOrderGaps_ * 2 <= madeOrder_.size()) return;
    // mostly gaps: close them, keeping the order
    size_t kept = 0;
    for (b2Body* b : madeOrder_)
        if (b) {
            reinterpret_cast<Rigidbody*>(b->GetUserData().pointer)->madeAt_ = int(kept);
            madeOrder_[kept++] = b;
        }
    madeOrder_.resize(kept);
    madeOrderGaps_ = 0;
}

void PhysicsWorld::Unsettle(b2Body& body) {
    contacts_->Unsettle(body);
}

void PhysicsWorld::MarkSynced(Rigidbody& rb) {
    rb.syncedVersion_ = rb.transform().version();
    rb.writtenPosition_ = FromB2(rb.body_->GetPosition());
    rb.writtenAngle_ = rb.body_->GetAngle();
}

// ---- bodies --------------------------------------------------------------------------------------

b2Body& PhysicsWorld::EnsureBody(Rigidbody& rb) {
    if (rb.body_) return *rb.body_;
    Frame f;
    ReadFrame(rb.gameObject(), f);
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(f.origin);
    def.angle = f.angle;
    def.linearVelocity = ToB2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingAngular_ * kDegToRad;
    def.enabled = rb.isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2_->CreateBody(&def);
    rb.liveIndex_ = int(bodies_.size());
    bodies_.push_back(&rb);
    rb.madeAt_ = int(madeOrder_.size());
    madeOrder_.push_back(rb.body_);
    rb.transform().Watch(changes_);
    rb.fieldList_ = &writtenBodies_;
    ApplySettings(rb, true);
    MarkSynced(rb);
    return *rb.body_;
}

void PhysicsWorld::ApplySettings(Rigidbody& rb, bool first) {
    Rigidbody::Settings s = rb.current();
    const Rigidbody::Settings& was = rb.applied_;
    Unsettle(*rb.body_);
    auto report = [&](float now, float before) { return first || !Same(now, before); };
    b2Body& b = *rb.body_;
    b.SetType(ToB2(s.bodyType)); // a new type ends the body's contacts (flushed below)
    float gravityScale = s.gravityScale;
    if (!std::isfinite(gravityScale)) {
        if (report(s.gravityScale, was.gravityScale))
            Log::Error(Where(rb) + " field \"gravityScale\": expected a finite number; using 1",
                       &rb.gameObject());
        gravityScale = 1;
    }
    b.SetGravityScale(gravityScale);
    b.SetLinearDamping(Checked(s.drag, 0, 0, rb, "drag", report(s.drag, was.drag)));
    b.SetAngularDamping(
        Checked(s.angularDrag, 0, 0.05f, rb, "angularDrag", report(s.angularDrag, was.angularDrag)));
    b.SetFixedRotation(s.freezeRotation);
    if (!s.useAutoMass) Checked(s.mass, 1e-6f, 1, rb, "mass", report(s.mass, was.mass));
    rb.applied_ = s;
    UpdateMass(rb);
    contacts_->Flush(true);
}

void PhysicsWorld::UpdateMass(Rigidbody& rb) {
    b2Body& b = *rb.body_;
    if (b.GetType() != b2_dynamicBody) return;
    b.ResetMassData();
    if (rb.applied_.useAutoMass) return;
    float mass = rb.applied_.mass;
    if (!std::isfinite(mass) || mass < 1e-6f) mass = 1;
    // scaling every density by the same factor keeps the centre and scales the inertia alike
    b2MassData md;
    b.GetMassData(&md);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.I = 0;
        md.center.SetZero();
    }
    md.mass = mass;
    b.SetMassData(&md);
}

void PhysicsWorld::EnableBody(Rigidbody& rb) {
    b2Body& b = EnsureBody(rb);
    if (!b.IsEnabled()) b.SetEnabled(true);
    // colliders below that belonged to a static body or a farther body now move with this one
    std::vector<Collider*> below;
    rb.gameObject().GetComponentsInChildren(below);
    std::vector<Ref<Collider>> moving;
    for (Collider* c : below)
        if (c->fixture_ && c->rigidbody_ != &rb && OwnerOf(*c) == &rb) moving.emplace_back(*c);
    for (auto& ref : moving)
        if (Collider* c = ref.get()) Reattach(*c);
}

void PhysicsWorld::DisableBody(Rigidbody& rb) {
    if (!rb.body_ || !rb.body_->IsEnabled()) return;
    rb.body_->SetEnabled(false); // ends the body's contacts
    contacts_->Flush(true);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool dispatch) {
    if (!rb.body_) return;
    Ref<Rigidbody> alive(rb);
    rb.removing_ = true;
    std::vector<Ref<Collider>> attached;
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext())
        attached.emplace_back(*ColliderOf(f));
    for (auto& ref : attached)
        if (Collider* c = ref.get()) DetachCollider(*c, dispatch);
    if (!alive || !rb.body_) return; // a callback removed it meanwhile
    b2_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    Unlist(bodies_, rb);
    UnlistMade(rb);
    rb.transform().Unwatch();
    UnlistWritten(writtenBodies_, rb);
    if (rb.awakeAt_ >= 0) awake_[size_t(rb.awakeAt_)] = nullptr;
    rb.awakeAt_ = -1;
    if (!dispatch) return;
    // its colliders go on with the next body up the hierarchy, or a static body of their own
    for (auto& ref : attached)
        if (Collider* c = ref.get(); c && !c->fixture_ && c->isActiveAndEnabled()) AttachCollider(*c);
}

// ---- colliders -----------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) {
    for (const Object* o = &c.gameObject(); o; o = o->transform().parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->removing_) return rb;
    return nullptr;
}

void PhysicsWorld::AttachCollider(Collider& c) {
    if (c.fixture_) return;
    Rigidbody* rb = OwnerOf(c);
    c.rigidbody_ = rb;
    if (!InReach(c, BuildShape(c))) return Refuse(c);
    if (c.built_.refused) std::erase(refused_, &c);
    c.built_.refused = false;
    b2Body* body = nullptr;
    c.shared_ = false;
    if (rb) {
        body = &EnsureBody(*rb);
    } else {
        Frame f;
        ReadFrame(c.gameObject(), f);
        if (NearOrigin(f)) {
            c.shared_ = true;
            body = &SharedStatic();
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(f.origin);
            def.angle = f.angle;
            c.ownBody_ = b2_->CreateBody(&def);
            body = c.ownBody_;
        }
    }
    c.rigidbody_ = rb;
    CreateFixture(c, *body);
    if (rb) UpdateMass(*rb);
    c.syncedVersion_ = c.transform().version();
    c.liveIndex_ = int(colliders_.size());
    colliders_.push_back(&c);
    c.transform().Watch(changes_);
    c.fieldList_ = &writtenColliders_;
}

void PhysicsWorld::DetachCollider(Collider& c, bool dispatch) {
    if (c.built_.refused) {
        std::erase(refused_, &c);
        c.built_.refused = false;
    }
    if (!c.fixture_) return;
    c.fixture_->GetBody()->DestroyFixture(c.fixture_); // ends its contacts
    c.fixture_ = nullptr;
    c.shared_ = false;
    if (c.ownBody_) {
        b2_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.rigidbody_ && !c.rigidbody_->removing_) {
        UpdateMass(*c.rigidbody_);
    }
    Unlist(colliders_, c);
    c.transform().Unwatch();
    UnlistWritten(writtenColliders_, c);
    Ref<Collider> alive(c);
    contacts_->Flush(dispatch); // Exit still reaches the body's object, so the body is kept until here
    if (alive) c.rigidbody_ = nullptr;
}

void PhysicsWorld::Reattach(Collider& c) {
    Ref<Collider> alive(c);
    DetachCollider(c, true);
    if (alive && !c.fixture_ && c.isActiveAndEnabled()) AttachCollider(c);
}

b2Body& PhysicsWorld::SharedStatic() {
    if (!sharedStatic_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        sharedStatic_ = b2_->CreateBody(&def);
    }
    return *sharedStatic_;
}

// The shape as its fixture holds it: in world coordinates on the shared static body.
ColliderShape PhysicsWorld::FixtureShape(const Collider& c, const ColliderShape& local) {
    if (!c.shared_) return local;
    Frame f;
    if (!ReadFrame(c.gameObject(), f, false)) f = {};
    return Placed(local, f);
}

const Object& PhysicsWorld::FrameObjectOf(const Collider& c) {
    return c.rigidbody_ ? c.rigidbody_->gameObject() : c.gameObject();
}

// The collider's outline in its body's frame (its object's, for a collider of a static object).
ColliderShape PhysicsWorld::BuildShape(Collider& c) {
    c.built_.offset = c.offset;
    c.built_.size = c.shapeSize();
    ColliderShape local = ShapeInBodyFrame(c, FrameObjectOf(c));
    bool usable = Usable(local);
    if (!usable) {
        if (!c.built_.badShape)
            Log::Error(Where(c) +
                           ": size and scale give a shape under 0.01 m (or not finite); using a 0.01 m box",
                       &c.gameObject());
        Vec2 centre = Finite(local.points[0]) ? local.points[0] : Vec2{};
        float h = kMinExtent * 0.5f;
        local.kind = ColliderShape::Kind::Box;
        local.radius = 0;
        const Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int i = 0; i < 4; ++i) local.points[i] = centre + corners[i];
    }
    c.built_.badShape = !usable;
    if (local.kind == ColliderShape::Kind::Circle)
        for (int i = 1; i < 4; ++i) local.points[i] = {};
    return local;
}

bool PhysicsWorld::InReach(Collider& c, const ColliderShape& local) {
    Frame f;
    if (!ReadFrame(FrameObjectOf(c), f, false)) f = {}; // the body reports it
    std::string problem = OutOfReach(f, local);
    if (problem.empty()) return true;
    if (!c.built_.refused)
        Log::Error(Where(c) + ": " + problem + ", which Box2D cannot hold; it is left out of the physics " +
                       "world until it fits",
                   &c.gameObject());
    return false;
}

void PhysicsWorld::Refuse(Collider& c) {
    if (!c.built_.refused) refused_.push_back(&c);
    c.built_.refused = true;
    c.built_.refusedVersion = c.transform().version();
    c.rigidbody_ = nullptr;
}

void PhysicsWorld::RetryRefused() {
    if (refused_.empty()) return;
    std::vector<Ref<Collider>> waiting(refused_.begin(), refused_.end());
    refused_.clear();
    for (auto& ref : waiting) {
        Collider* c = ref.get();
        if (!c || !c->built_.refused) continue;
        bool changed = c->transform().version() != c->built_.refusedVersion ||
                       !(c->offset == c->built_.offset) || !(c->shapeSize() == c->built_.size);
        refused_.push_back(c);
        if (changed && c->isActiveAndEnabled()) AttachCollider(*c); // unlisted once it fits
    }
}

void PhysicsWorld::CreateFixture(Collider& c, b2Body& body) {
    ColliderShape shape = FixtureShape(c, BuildShape(c));
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
        SetCircle(circle, shape);
        def.shape = &circle;
    } else {
        SetPolygon(poly, shape);
        def.shape = &poly;
    }
    Collider::Built& b = c.built_;
    b.shape = shape;
    if (Frame f; c.shared_ && ReadFrame(c.gameObject(), f, false)) {
        b.placedAt = f.origin;
        b.placedAngle = f.angle;
    }
    b.isTrigger = c.isTrigger;
    b.friction = c.friction;
    b.bounciness = c.bounciness;
    b.density = c.density;
    b.rawLayer = c.gameObject().layer;
    b.layer = CheckedLayer(c);
    def.friction = Checked(c.friction, 0, 0.4f, c, "friction", true);
    def.restitution = Checked(c.bounciness, 0, 0, c, "bounciness", true);
    def.density = Checked(c.density, 0, 1, c, "density", true);
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body.CreateFixture(&def);
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    ColliderShape local = BuildShape(c);
    if (!InReach(c, local)) {
        Ref<Collider> alive(c);
        DetachCollider(c, true); // its contacts end with Exit
        if (alive) Refuse(c);
        return;
    }
    Frame f;
    if (!c.rigidbody_ && !ReadFrame(c.gameObject(), f)) { // reported; it stays where it was
        c.syncedVersion_ = c.transform().version();
        return;
    }
    if (c.shared_ && !NearOrigin(f)) return Reattach(c); // on a body of its own now
    ColliderShape shape = FixtureShape(c, local);
    b2Body& body = *c.fixture_->GetBody();
    // a moved static frame or a new shape: its contacts are read afresh
    if (c.shared_)
        contacts_->Unsettle(*c.fixture_);
    else
        Unsettle(body);
    if (c.ownBody_) body.SetTransform(ToB2(f.origin), f.angle);
    if (c.shared_ && (!(f.origin == c.built_.placedAt) || f.angle != c.built_.placedAngle)) {
        FollowMove(*c.fixture_, b2Transform(ToB2(c.built_.placedAt), b2Rot(c.built_.placedAngle)),
                   b2Transform(ToB2(f.origin), b2Rot(f.angle)));
        c.built_.placedAt = f.origin;
        c.built_.placedAngle = f.angle;
    }
    if (!(shape == c.built_.shape)) {
        b2Shape& s = *c.fixture_->GetShape();
        if (s.GetType() == b2Shape::e_circle)
            SetCircle(static_cast<b2CircleShape&>(s), shape);
        else
            SetPolygon(static_cast<b2PolygonShape&>(s), shape);
        c.built_.shape = shape;
        RefitBoxes(*c.fixture_);
        if (c.rigidbody_) {
            UpdateMass(*c.rigidbody_);
            body.SetAwake(true);
        }
    }
    c.syncedVersion_ = c.transform().version();
}

void PhysicsWorld::RefitBoxes(b2Fixture& fixture) {
    b2Body& body = *fixture.GetBody();
    if (&body == sharedStatic_)
        Refit(*b2_, fixture);
    else
        body.SetTransform(body.GetPosition(), body.GetAngle());
}

void PhysicsWorld::ApplyColliderFields(Collider& c) {
    Collider::Built& b = c.built_;
    b2Fixture& fixture = *c.fixture_;
    if (c.gameObject().layer != b.rawLayer) {
        b.rawLayer = c.gameObject().layer;
        int layer = CheckedLayer(c);
        if (layer != b.layer) {
            b.layer = layer;
            fixture.Refilter(); // pairs the matrix now forbids end in the next step
            // and pairs it now allows are looked for at once, as for a moved body
            RefitBoxes(fixture);
        }
    }
    if (!Same(c.friction, b.friction) || !Same(c.bounciness, b.bounciness)) {
        fixture.SetFriction(Checked(c.friction, 0, 0.4f, c, "friction", !Same(c.friction, b.friction)));
        fixture.SetRestitution(
            Checked(c.bounciness, 0, 0, c, "bounciness", !Same(c.bounciness, b.bounciness)));
        b.friction = c.friction;
        b.bounciness = c.bounciness;
        // contacts mix the two materials when they are made: touching ones mix again
        for (b2ContactEdge* e = fixture.GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == &fixture || e->contact->GetFixtureB() == &fixture) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
    }
    if (!Same(c.density, b.density)) {
        fixture.SetDensity(Checked(c.density, 0, 1, c, "density", true));
        b.density = c.density;
        if (c.rigidbody_) UpdateMass(*c.rigidbody_);
    }
}

} // namespace engine
