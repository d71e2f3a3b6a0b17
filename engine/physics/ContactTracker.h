#pragma once
// ContactTracker (private to the physics module): turns Box2D's begin/end events into the
// Enter/Stay/Exit callbacks. Box2D's listener only queues; Flush handles the queue once the world is
// unlocked, and may be re-entered from a callback that ends other contacts (they are handled at once).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2ContactFilter;
class b2ContactListener;

namespace engine {

class Collider;
class Component;
class Rigidbody;
struct Collision;

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    b2ContactListener& listener();
    b2ContactFilter& filter();

    // Marks the start of a fixed step: pairs that begin in it get Enter but no Stay.
    void BeginStep() { ++step_; }
    // The number of the current (or last) fixed step, from 1.
    uint64_t step() const { return step_; }
    // Handles the queued events; with dispatch off the pairs are only forgotten (world teardown).
    void Flush(bool dispatch);
    // The body's pairs are read afresh for their next Stay. The physics world calls it for every body
    // awake after a step and for one that fell asleep, was changed or moved by other means: what was
    // read for a sleeping pair is reused until then.
    void Unsettle(b2Body& body);
    // The same for the pairs of one fixture (of the shared static body, which has many).
    void Unsettle(b2Fixture& fixture);
    // Stay for every pair that was touching before this step and still is. Whether a pair has a Stay
    // hook is looked at once, when it begins: a Stay hook added to an object later is heard from its
    // next contact on.
    void DispatchStay();
    int count() const { return int(records_.size()); }

private:
    class Listener;
    class Filter;

    // What a pair looked like when it began: A→B normal, B's velocity minus A's.
    struct Snapshot {
        Vec2 normal, relativeVelocity;
        std::array<ContactPoint, 2> points{};
        int pointCount = 0;
    };
    // The components that hear Stay on one side of a pair, found when it begins; a side with more
    // than two is delivered the general way, by looking through its objects again.
    struct Hearers {
        Ref<Component> list[2];
        const void* address[2] = {nullptr, nullptr}; // where they were, to ask the cache for
        int count = 0;
        bool more = false;
    };
    struct Event {
        bool begin = false;
        b2Contact* contact = nullptr; // a key only: an ended contact is already freed
        Ref<Collider> a, b;
        bool trigger = false;
        Snapshot snapshot;
    };
    struct Record {
        b2Contact* contact = nullptr;
        uint32_t serial = 0;
        Ref<Collider> a, b;
        bool trigger = false;
        bool entered = false; // Enter was delivered, so Stay and Exit follow
        uint64_t beganStep = 0;
        int listenAt = -1;                         // place in listening_ when a side has a Stay hook, else -1
        Hearers hearers[2];                        // a's side, b's side
        Rigidbody* bodies[2] = {nullptr, nullptr}; // a's and b's, which last as long as the pair
        // a and b once entered: a collider is detached (and its pairs removed) before it goes away,
        // so they are there for as long as the record is
        Collider* colliders[2] = {nullptr, nullptr};
        // The pair as last read for Stay, and in which step: reused while neither side changed.
        Snapshot stay;
        uint64_t stayStep = 0;
    };
    struct Slot {
        b2Contact* key = nullptr;
        int index = -1;
    };
    struct Pending {
        b2Contact* contact;
        uint32_t serial;
        int index; // where its record was when the list was made
    };
    enum class Phase { Enter, Stay, Exit };

    void Begin(const Event& e, bool dispatch);
    void End(const Event& e, bool dispatch);
    void DeliverPair(Phase phase, Collider& a, Collider& b, bool trigger, const Snapshot& s);
    static Hearers HearersOf(const Collider& self, uint32_t bit);
    // self and other come with the handles the record holds: making new ones would read both
    // colliders, for nothing else
    void Stay(Record& r);
    // A record is about to change while Stay is delivered: the pairs still to hear it are listed.
    void TakeRest();
    static Collision CollisionFor(Collider& self, Collider& other, Rigidbody* selfBody, Rigidbody* otherBody,
                                  const Snapshot& s, bool selfIsA);
    static void DeliverSide(Phase phase, Collider& self, Collider& other, bool trigger, const Snapshot& s,
                            bool selfIsA);
    static Snapshot Capture(b2Contact& contact, bool trigger);
    static Collider* ColliderOf(b2Fixture* f);
    static bool ShouldCollide(b2Fixture* a, b2Fixture* b);

    // Record lookup by contact: open addressing over slots_, indexes into records_.
    int Find(b2Contact* key) const;
    void Insert(b2Contact* key, int index);
    void Erase(b2Contact* key);
    void SetIndex(b2Contact* key, int index);
    void RemoveAt(int index);
    void Grow();

    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<Event> queue_;
    size_t head_ = 0;
    int depth_ = 0;
    std::vector<Record> records_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
    // The records whose pair has a Stay hook on either side, settled when the pair begins: Stay
    // walks these alone.
    std::vector<int> listening_;
    std::vector<Pending> pending_;
    // pairs between asking the cache for a hearer and calling it; for a record, twice that
    static constexpr size_t kAhead = 16;
    bool staying_ = false;   // DispatchStay is walking listening_
    bool restTaken_ = false; // and a change has listed the rest in pending_
    size_t stayAt_ = 0;      // the place in listening_ being delivered
    uint32_t serial_ = 0;
    uint64_t step_ = 0;
};

} // namespace engine
