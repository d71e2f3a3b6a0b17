#include "engine/physics/ContactTracker.h"

#include "engine/core/ComponentRegistry.h"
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
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) Unsettle(*e->contact);
}

void ContactTracker::Unsettle(b2Fixture& fixture) {
    if (listening_.empty()) return;
    for (b2ContactEdge* e = fixture.GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == &fixture || e->contact->GetFixtureB() == &fixture)
            Unsettle(*e->contact);
}

void ContactTracker::Unsettle(b2Contact& contact) {
    if (int index = Find(&contact); index >= 0)
        if (int at = records_[size_t(index)].listenAt; at >= 0) listening_[size_t(at)].read = false;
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
    records_.push_back({e.contact, ++serial_, e.a, e.b, e.trigger, false, -1, {}});
    Insert(e.contact, index);
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!dispatch || !a || !b) return;
    Record& r = records_[size_t(index)];
    const uint32_t stay = e.trigger ? hooks::TriggerStay : hooks::CollisionStay;
    Listening l;
    const int counts[2] = {HearersOf(*a, stay, &r.hearers[0], &l.hearers[0]),
                           HearersOf(*b, stay, &r.hearers[kHearers], &l.hearers[kHearers])};
    if (counts[0] || counts[1]) {
        l.colliders[0] = a;
        l.colliders[1] = b;
        l.bodies[0] = a->attachedRigidbody();
        l.bodies[1] = b->attachedRigidbody();
        l.serial = r.serial;
        l.trigger = e.trigger;
        l.general = counts[0] < 0 || counts[1] < 0;
        for (int h = 0; h < 2 * kHearers; ++h)
            if (l.hearers[h]) l.calls[h] = ComponentRegistry::StayCallsAt(*l.hearers[h]);
        r.listenAt = int(listening_.size());
        listening_.push_back(l);
        listeningKeys_.push_back({e.contact, index});
    }
    r.entered = true; // before the callbacks, which may end the pair
    DeliverPair(Phase::Enter, *a, *b, e.trigger, e.snapshot, PairWatch{});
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
    DeliverPair(Phase::Exit, *a, *b, r.trigger, s, PairWatch{});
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
template <class Call, class Watch>
void DeliverTo(Object& o, const char* hook, uint32_t bit, const Ref<Collider>& other, Call&& call,
               const Watch& watch) {
    if (!o.activeInHierarchy() || !other) return;
    Ref<Object> alive(o);
    // a hook may remove the object, the other collider or components: look again after each one
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!(c.hookMask() & bit)) continue;
        if (!watch.on()) return;
        Guarded(hook, c, call);
        if (!alive || !o.activeInHierarchy() || !other) return;
    }
}

} // namespace

// Inline in the walk: a resting pile's pairs all go through here, and nothing else does.
inline void ContactTracker::Stay(size_t at) {
    Listening& p = listening_[at];
    // Box2D leaves the contacts of sleeping bodies alone, so what was read stays true until a side
    // is woken, moved or changed (Unsettle)
    if (!p.read) Read(p, *listeningKeys_[at].contact);
    if (p.general) return StayTheGeneralWay(at);
    // the callbacks may move the entries: what they need is taken first, field by field (a copy
    // of the whole would be read back in other widths than it was written, which stalls)
    Collision col[2] = {StayCollision(p, 0), StayCollision(p, 1)}; // made in place: no clearing first
    static_assert(kHearers == 1);
    Component* const hearers[2] = {p.hearers[0], p.hearers[1]};
    const uint8_t calls[2] = {p.calls[0], p.calls[1]};
    Collider* const colliders[2] = {p.colliders[0], p.colliders[1]};
    const bool trigger = p.trigger;
    const uint32_t serial = p.serial;
    // the pair's key, taken while it is surely at its place: at once when already careful; else,
    // once a callback changed the pairs, as TakeRest found it before the change (a removed hearer
    // alone moves no entry)
    ListeningKey key;
    if (careful_) key = listeningKeys_[at];
    for (int side = 0; side < 2; ++side) {
        Component* c = hearers[side];
        // only a callback that changed the pairs can have ended this one or switched an object off
        // (which ends its pairs), and only a removal can have taken a hearer: then each later one
        // looks again
        if (careful_) {
            if (!key.contact) key = restTaken_ ? delivering_ : listeningKeys_[at];
            const Record* r = StillThere(key.contact, serial, key.record);
            if (!r) return;
            c = r->hearers[side].get();
            if (!c || !c->gameObject().activeInHierarchy()) continue;
        } else if (!c)
            continue; // an empty place, or one whose hearer was removed
        Collider& other = *colliders[1 - side];
        const StayCalls& call = detail::g_stayCalls[calls[side]];
        Guarded(trigger ? "OnTriggerStay" : "OnCollisionStay", *c, [&](Component& hearer) {
            if (trigger) {
                if (call.trigger)
                    call.trigger(hearer, other);
                else
                    hearer.OnTriggerStay(other);
            } else if (call.collision)
                call.collision(hearer, col[side]);
            else
                hearer.OnCollisionStay(col[side]);
        });
        if (hearersSeen_ != detail::g_stayHearersRemoved) careful_ = true;
    }
}

void ContactTracker::Read(Listening& p, b2Contact& contact) {
    const Snapshot s = Capture(contact, p.trigger);
    p.normal = s.normal;
    p.relativeVelocity = s.relativeVelocity;
    p.points[0] = s.points[0];
    p.points[1] = s.points[1];
    p.pointCount = uint8_t(s.pointCount);
    p.read = true;
}

void ContactTracker::StayTheGeneralWay(size_t at) {
    // the entry may move meanwhile
    const Listening& p = listening_[at];
    const Snapshot s{p.normal, p.relativeVelocity, {p.points[0], p.points[1]}, p.pointCount};
    DeliverPair(Phase::Stay, *p.colliders[0], *p.colliders[1], p.trigger, s,
                {this, listeningKeys_[at], p.serial});
}

void ContactTracker::DispatchStay() {
    // One pass over the listening pairs while no callback changes them; the first change (a pair
    // that ends or begins inside a callback) takes the rest as they were then, to go on from.
    pending_.clear();
    if (hearersSeen_ != detail::g_stayHearersRemoved) Revalidate();
    staying_ = true;
    restTaken_ = false;
    careful_ = false;
    for (stayAt_ = 0; stayAt_ < listening_.size() && !restTaken_; ++stayAt_) {
        // a big pile's hearers are far out of the cache, and calling them waits for each: they are
        // asked for a few pairs ahead (only their addresses are read, never what is there)
        if (stayAt_ + 2 * kAhead < listening_.size()) { // the entry first, its hearers next
            const char* entry = reinterpret_cast<const char*>(&listening_[stayAt_ + 2 * kAhead]);
            __builtin_prefetch(entry);
            __builtin_prefetch(entry + sizeof(Listening) - 1);
        }
        if (stayAt_ + kAhead < listening_.size()) {
            const Listening& ahead = listening_[stayAt_ + kAhead];
            for (int h = 0; h < 2 * kHearers; ++h)
                if (const Component* c = ahead.hearers[h]) {
                    // a call through the vtable reads its pointer; the hook reads the type's own
                    // fields, which begin past the base
                    if (!ahead.calls[h]) __builtin_prefetch(c);
                    __builtin_prefetch(reinterpret_cast<const char*>(c) + sizeof(Component));
                }
        }
        if (!BeganThisStep(listening_[stayAt_].serial)) Stay(stayAt_);
    }
    staying_ = false;
    careful_ = true; // the rest may have lost hearers to earlier callbacks
    for (const Pending& p : pending_) {
        // earlier callbacks may have ended pairs and moved records (and Box2D may reuse an ended
        // contact's memory): the serial tells, and the table is asked only when it moved
        int index = p.index;
        if (size_t(index) >= records_.size() || records_[size_t(index)].serial != p.serial) {
            index = Find(p.contact);
            if (index < 0 || records_[size_t(index)].serial != p.serial) continue;
        }
        if (int at = records_[size_t(index)].listenAt; at >= 0) Stay(size_t(at));
    }
    careful_ = false;
}

void ContactTracker::Revalidate() {
    for (size_t k = 0; k < listening_.size(); ++k) {
        const Record& r = records_[size_t(listeningKeys_[k].record)];
        for (int i = 0; i < 2 * kHearers; ++i) listening_[k].hearers[i] = r.hearers[i].get();
    }
    hearersSeen_ = detail::g_stayHearersRemoved;
}

const ContactTracker::Record* ContactTracker::StillThere(b2Contact* contact, uint32_t serial,
                                                         int index) const {
    if (size_t(index) >= records_.size() || records_[size_t(index)].serial != serial) {
        index = Find(contact);
        if (index < 0 || records_[size_t(index)].serial != serial) return nullptr;
    }
    return &records_[size_t(index)];
}

void ContactTracker::TakeRest() {
    if (!staying_ || restTaken_) return;
    restTaken_ = true;
    careful_ = true;
    delivering_ = listeningKeys_[stayAt_];
    for (size_t k = stayAt_ + 1; k < listening_.size(); ++k)
        if (const uint32_t serial = listening_[k].serial; !BeganThisStep(serial))
            pending_.push_back({listeningKeys_[k].contact, serial, listeningKeys_[k].record});
}

void ContactTracker::DeliverPair(Phase phase, Collider& a, Collider& b, bool trigger, const Snapshot& s,
                                 const PairWatch& watch) {
    Ref<Collider> aliveA(a), aliveB(b);
    DeliverSide(phase, a, b, trigger, s, true, watch);
    if (aliveA && aliveB) DeliverSide(phase, b, a, trigger, s, false, watch);
}

Collision ContactTracker::StayCollision(const Listening& p, int self) {
    const int other = 1 - self;
    return {p.colliders[other],
            p.bodies[other],
            p.colliders[self],
            p.bodies[self],
            self == 0 ? -p.normal : p.normal, // the entry's normal points from a to b
            self == 0 ? p.relativeVelocity : -p.relativeVelocity,
            {p.points[0], p.points[1]},
            p.pointCount};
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

int ContactTracker::HearersOf(const Collider& self, uint32_t bit, Ref<Component>* refs, Component** plain) {
    int count = 0;
    Object* targets[2];
    TargetsOf(self, targets);
    for (Object* o : targets)
        if (o && (o->hookMask() & bit))
            for (auto& c : o->components())
                if (c->hookMask() & bit) {
                    if (count == kHearers) return -1;
                    plain[count] = c.get();
                    refs[count++].Reset(c.get());
                }
    return count;
}

void ContactTracker::DeliverSide(Phase phase, Collider& self, Collider& other, bool trigger,
                                 const Snapshot& s, bool selfIsA, const PairWatch& watch) {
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
    DeliverTo(*targets[0], hook, bit, otherAlive, call, watch);
    if (Object* o = second.get(); o && selfAlive) DeliverTo(*o, hook, bit, otherAlive, call, watch);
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
        listeningKeys_[size_t(at)] = listeningKeys_.back();
        records_[size_t(listeningKeys_[size_t(at)].record)].listenAt = at;
        listening_.pop_back();
        listeningKeys_.pop_back();
    }
    if (size_t(index) + 1 != records_.size()) {
        records_[size_t(index)] = records_.back();
        SetIndex(records_[size_t(index)].contact, index);
        if (int at = records_[size_t(index)].listenAt; at >= 0) listeningKeys_[size_t(at)].record = index;
    }
    records_.pop_back();
}

} // namespace engine
