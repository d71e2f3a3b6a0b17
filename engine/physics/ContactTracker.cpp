#include "engine/physics/ContactTracker.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

Object& Collision::gameObject() const {
    return collider->gameObject();
}

class ContactTracker::Listener : public b2ContactListener {
public:
    explicit Listener(ContactTracker& t) : tracker_(t) {}
    void BeginContact(b2Contact* contact) override { Queue(*contact, true); }
    void EndContact(b2Contact* contact) override { Queue(*contact, false); }

private:
    void Queue(b2Contact& contact, bool begin) {
        Event e;
        e.begin = begin;
        e.contact = &contact;
        if (begin) {
            e.a.Reset(ColliderOf(contact.GetFixtureA()));
            e.b.Reset(ColliderOf(contact.GetFixtureB()));
            e.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
            e.snapshot = Capture(contact, e.trigger);
        }
        tracker_.queue_.push_back(e);
    }
    ContactTracker& tracker_;
};

class ContactTracker::Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return ContactTracker::ShouldCollide(a, b); }
};

ContactTracker::ContactTracker()
    : listener_(std::make_unique<Listener>(*this)), filter_(std::make_unique<Filter>()) {
    queue_.reserve(256);
    records_.reserve(256);
    pending_.reserve(256);
}

ContactTracker::~ContactTracker() = default;

b2ContactListener& ContactTracker::listener() {
    return *listener_;
}
b2ContactFilter& ContactTracker::filter() {
    return *filter_;
}

Collider* ContactTracker::ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return Layers::Collides(ColliderOf(a)->built_.layer, ColliderOf(b)->built_.layer);
}

void ContactTracker::Unsettle(b2Body& body) {
    if (listening_.empty()) return; // only Stay reads pairs again
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
        if (int index = Find(e->contact); index >= 0) records_[size_t(index)].stayStep = 0;
}

void ContactTracker::Unsettle(b2Fixture& fixture) {
    if (listening_.empty()) return;
    for (b2ContactEdge* e = fixture.GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == &fixture || e->contact->GetFixtureB() == &fixture)
            if (int index = Find(e->contact); index >= 0) records_[size_t(index)].stayStep = 0;
}

ContactTracker::Snapshot ContactTracker::Capture(b2Contact& contact, bool trigger) {
    Snapshot s;
    b2Vec2 va = contact.GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = contact.GetFixtureB()->GetBody()->GetLinearVelocity();
    s.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    if (trigger) return s; // sensors have no manifold
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    s.normal = {wm.normal.x, wm.normal.y};
    s.pointCount = contact.GetManifold()->pointCount;
    for (int i = 0; i < s.pointCount; ++i)
        s.points[size_t(i)] = {{wm.points[i].x, wm.points[i].y}, wm.separations[i]};
    return s;
}

void ContactTracker::Flush(bool dispatch) {
    ++depth_;
    // a callback may end other contacts: the nested Flush goes on from the same head
    while (head_ < queue_.size()) {
        Event e = queue_[head_++];
        if (e.begin)
            Begin(e, dispatch);
        else
            End(e, dispatch);
    }
    if (--depth_ == 0) {
        queue_.clear();
        head_ = 0;
    }
}

void ContactTracker::Begin(const Event& e, bool dispatch) {
    TakeRest();
    int index = int(records_.size());
    records_.push_back({e.contact, ++serial_, e.a, e.b, e.trigger, false, step_, -1, {}, {}, {}, {}, 0});
    Insert(e.contact, index);
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!dispatch || !a || !b) return;
    Record& r = records_[size_t(index)];
    const uint32_t stay = e.trigger ? hooks::TriggerStay : hooks::CollisionStay;
    r.colliders[0] = a;
    r.colliders[1] = b;
    r.bodies[0] = a->attachedRigidbody();
    r.bodies[1] = b->attachedRigidbody();
    r.hearers[0] = HearersOf(*a, stay);
    r.hearers[1] = HearersOf(*b, stay);
    if (r.hearers[0].count || r.hearers[1].count) {
        r.listenAt = int(listening_.size());
        listening_.push_back(index);
    }
    r.entered = true; // before the callbacks, which may end the pair
    DeliverPair(Phase::Enter, *a, *b, e.trigger, e.snapshot);
}

void ContactTracker::End(const Event& e, bool dispatch) {
    int index = Find(e.contact);
    if (index < 0) return;
    Record r = records_[size_t(index)];
    RemoveAt(index);
    Collider* a = r.a.get();
    Collider* b = r.b.get();
    if (!dispatch || !r.entered || !a || !b) return;
    Snapshot s;
    auto velocity = [](Collider& c) {
        return c.attachedRigidbody() ? c.attachedRigidbody()->velocity() : Vec2{};
    };
    s.relativeVelocity = velocity(*b) - velocity(*a);
    DeliverPair(Phase::Exit, *a, *b, r.trigger, s);
}

namespace {
// Where a handle is looked up: calling a hearer reads its slot first (to know it is still there).
void PrefetchHandle(uint32_t slot) {
    const detail::HandleView& v = detail::g_handleView;
    if (slot < v.size) __builtin_prefetch(&v.slots[slot]);
}
} // namespace

void ContactTracker::DispatchStay() {
    // One pass over the listening records while no callback changes them; the first change (a pair
    // that ends or begins inside a callback) takes the rest as they were then, to go on from.
    pending_.clear();
    staying_ = true;
    restTaken_ = false;
    for (stayAt_ = 0; stayAt_ < listening_.size() && !restTaken_; ++stayAt_) {
        // a big pile's hearers are far out of the cache, and calling them waits for each: they are
        // asked for a few pairs ahead (only their addresses are read, never what is there)
        if (stayAt_ + 2 * kAhead < listening_.size()) { // the record first, its hearers next
            const char* record =
                reinterpret_cast<const char*>(&records_[size_t(listening_[stayAt_ + 2 * kAhead])]);
            for (size_t line = 0; line < sizeof(Record); line += 64) __builtin_prefetch(record + line);
        }
        if (stayAt_ + kAhead < listening_.size())
            for (const Hearers& side : records_[size_t(listening_[stayAt_ + kAhead])].hearers)
                for (int i = 0; i < side.count; ++i) {
                    // the hook reads the type's own fields, which begin past the base's line
                    __builtin_prefetch(side.address[i]);
                    __builtin_prefetch(static_cast<const char*>(side.address[i]) + 64);
                    PrefetchHandle(side.list[i].slot());
                }
        Record& r = records_[size_t(listening_[stayAt_])];
        if (r.entered && r.beganStep != step_) Stay(r);
    }
    staying_ = false;
    for (const Pending& p : pending_) {
        // earlier callbacks may have ended pairs and moved records (and Box2D may reuse an ended
        // contact's memory): the serial tells, and the table is asked only when it moved
        int index = p.index;
        if (size_t(index) >= records_.size() || records_[size_t(index)].serial != p.serial) {
            index = Find(p.contact);
            if (index < 0 || records_[size_t(index)].serial != p.serial) continue;
        }
        Stay(records_[size_t(index)]);
    }
}

void ContactTracker::TakeRest() {
    if (!staying_ || restTaken_) return;
    restTaken_ = true;
    for (size_t k = stayAt_ + 1; k < listening_.size(); ++k)
        if (const Record& r = records_[size_t(listening_[k])]; r.entered && r.beganStep != step_)
            pending_.push_back({r.contact, r.serial, listening_[k]});
}

void ContactTracker::DeliverPair(Phase phase, Collider& a, Collider& b, bool trigger, const Snapshot& s) {
    Ref<Collider> aliveA(a), aliveB(b);
    DeliverSide(phase, a, b, trigger, s, true);
    if (aliveA && aliveB) DeliverSide(phase, b, a, trigger, s, false);
}

namespace {

const char* HookName(bool trigger, int phase) {
    static const char* const names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                            {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return names[trigger ? 1 : 0][phase];
}

uint32_t HookBit(bool trigger, int phase) {
    static const uint32_t bits[2][3] = {{hooks::CollisionEnter, hooks::CollisionStay, hooks::CollisionExit},
                                        {hooks::TriggerEnter, hooks::TriggerStay, hooks::TriggerExit}};
    return bits[trigger ? 1 : 0][phase];
}

bool Wants(const Object* o, uint32_t bit) {
    return o && (o->hookMask() & bit);
}

// Calls one component's hook; one that throws is logged, and the caller goes on with the others.
template <class Call> void Guarded(const char* hook, Component& c, Call&& call) {
    try {
        call(c);
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of \"" + c.name() + "\": " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of \"" + c.name() + "\": unknown exception");
    }
}

// The collider's object and, when it is another one, its body's object.
void TargetsOf(const Collider& self, Object* (&targets)[2]) {
    targets[0] = &self.gameObject();
    targets[1] = nullptr;
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
}

// Calls the hook on every component of o that has it.
template <class Call>
void DeliverTo(Object& o, const char* hook, uint32_t bit, const Ref<Collider>& other, Call&& call) {
    if (!o.activeInHierarchy() || !other) return;
    Ref<Object> alive(o);
    // a hook may remove the object, the other collider or components: look again after each one
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!(c.hookMask() & bit)) continue;
        Guarded(hook, c, call);
        if (!alive || !o.activeInHierarchy() || !other) return;
    }
}

} // namespace

void ContactTracker::Stay(Record& r) {
    Collider& a = *r.colliders[0];
    Collider& b = *r.colliders[1];
    // Box2D leaves the contacts of sleeping bodies alone, so what was read stays true until a side
    // is woken, moved or changed (Unsettle)
    if (r.stayStep == 0) {
        r.stay = Capture(*r.contact, r.trigger);
        r.stayStep = step_;
    }
    const bool trigger = r.trigger;
    if (r.hearers[0].more || r.hearers[1].more) {
        const Snapshot s = r.stay;
        return DeliverPair(Phase::Stay, a, b, trigger, s);
    }
    // the callbacks may move the records: what they need is taken first
    const Hearers side[2] = {r.hearers[0], r.hearers[1]};
    const Ref<Collider> aliveA = r.a, aliveB = r.b;
    // each written once, straight from the record
    Collision col[2] = {
        !trigger && side[0].count ? CollisionFor(a, b, r.bodies[0], r.bodies[1], r.stay, true) : Collision{},
        !trigger && side[1].count ? CollisionFor(b, a, r.bodies[1], r.bodies[0], r.stay, false)
                                  : Collision{}};
    bool called = false;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < side[k].count; ++i) {
            Component* c = side[k].list[i].get();
            if (!c) continue;
            // only a callback that changed the pairs can have removed a collider or switched an
            // object off (both end pairs): then each later one looks again
            if (called && restTaken_) {
                if (!aliveA || !aliveB) return;
                if (!c->gameObject().activeInHierarchy()) continue;
            }
            called = true;
            Collider& other = k == 0 ? b : a;
            Guarded(trigger ? "OnTriggerStay" : "OnCollisionStay", *c, [&](Component& hearer) {
                if (trigger)
                    hearer.OnTriggerStay(other);
                else
                    hearer.OnCollisionStay(col[k]);
            });
        }
}

Collision ContactTracker::CollisionFor(Collider& self, Collider& other, Rigidbody* selfBody,
                                       Rigidbody* otherBody, const Snapshot& s, bool selfIsA) {
    return {&other,
            otherBody,
            &self,
            selfBody,
            selfIsA ? -s.normal : s.normal,
            selfIsA ? s.relativeVelocity : -s.relativeVelocity,
            s.points,
            s.pointCount};
}

ContactTracker::Hearers ContactTracker::HearersOf(const Collider& self, uint32_t bit) {
    Hearers h;
    Object* targets[2];
    TargetsOf(self, targets);
    for (Object* o : targets)
        if (o && (o->hookMask() & bit))
            for (auto& c : o->components())
                if (c->hookMask() & bit) {
                    if (h.count < 2) {
                        h.address[h.count] = c.get();
                        h.list[h.count++].Reset(c.get());
                    } else
                        h.more = true;
                }
    return h;
}

void ContactTracker::DeliverSide(Phase phase, Collider& self, Collider& other, bool trigger,
                                 const Snapshot& s, bool selfIsA) {
    Object* targets[2];
    TargetsOf(self, targets);
    const uint32_t bit = HookBit(trigger, int(phase));
    if (!Wants(targets[0], bit) && !Wants(targets[1], bit)) return; // nobody listens
    Ref<Collider> otherAlive(other), selfAlive(self);
    Ref<Object> second(targets[1]);

    Collision col;
    if (!trigger)
        col = CollisionFor(self, other, self.attachedRigidbody(), other.attachedRigidbody(), s, selfIsA);
    const char* hook = HookName(trigger, int(phase));
    auto call = [&](Component& c) {
        if (trigger) {
            if (phase == Phase::Enter)
                c.OnTriggerEnter(other);
            else if (phase == Phase::Stay)
                c.OnTriggerStay(other);
            else
                c.OnTriggerExit(other);
        } else {
            if (phase == Phase::Enter)
                c.OnCollisionEnter(col);
            else if (phase == Phase::Stay)
                c.OnCollisionStay(col);
            else
                c.OnCollisionExit(col);
        }
    };
    DeliverTo(*targets[0], hook, bit, otherAlive, call);
    if (Object* o = second.get(); o && selfAlive) DeliverTo(*o, hook, bit, otherAlive, call);
}

// ---- record table ------------------------------------------------------------------------------

namespace {
size_t HashOf(const b2Contact* p) {
    uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(p));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return size_t(x);
}
} // namespace

int ContactTracker::Find(b2Contact* key) const {
    if (slots_.empty()) return -1;
    size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
        if (!slots_[i].key) return -1;
        if (slots_[i].key == key) return slots_[i].index;
    }
}

void ContactTracker::Insert(b2Contact* key, int index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    size_t mask = slots_.size() - 1;
    size_t i = HashOf(key) & mask;
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
    if (!slots_[i].key) ++used_;
    slots_[i] = {key, index};
}

void ContactTracker::SetIndex(b2Contact* key, int index) {
    size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(key) & mask; slots_[i].key; i = (i + 1) & mask)
        if (slots_[i].key == key) {
            slots_[i].index = index;
            return;
        }
}

void ContactTracker::Erase(b2Contact* key) {
    if (slots_.empty()) return;
    size_t mask = slots_.size() - 1;
    size_t i = HashOf(key) & mask;
    while (slots_[i].key != key) {
        if (!slots_[i].key) return;
        i = (i + 1) & mask;
    }
    // backward-shift deletion keeps every probe chain unbroken without tombstones
    for (size_t j = (i + 1) & mask; slots_[j].key; j = (j + 1) & mask) {
        size_t home = HashOf(slots_[j].key) & mask;
        bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!between) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = {};
    --used_;
}

void ContactTracker::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 512 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
        if (s.key) Insert(s.key, s.index);
}

void ContactTracker::RemoveAt(int index) {
    TakeRest();
    Erase(records_[size_t(index)].contact);
    if (int at = records_[size_t(index)].listenAt; at >= 0) {
        listening_[size_t(at)] = listening_.back();
        records_[size_t(listening_[size_t(at)])].listenAt = at;
        listening_.pop_back();
    }
    if (size_t(index) + 1 != records_.size()) {
        records_[size_t(index)] = records_.back();
        SetIndex(records_[size_t(index)].contact, index);
        if (int at = records_[size_t(index)].listenAt; at >= 0) listening_[size_t(at)] = index;
    }
    records_.pop_back();
}

} // namespace engine
