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
    void BeginStep() {
        ++step_;
        stepSerial_ = serial_;
    }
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
    struct Event {
        bool begin = false;
        b2Contact* contact = nullptr; // a key only: an ended contact is already freed
        Ref<Collider> a, b;
        bool trigger = false;
        Snapshot snapshot;
    };
    // Who hears Stay on each side of a pair, found when it begins: one a side (a side with more is
    // delivered the general way, by looking through its objects again); a's side first.
    static constexpr int kHearers = 1;
    struct Record {
        b2Contact* contact = nullptr;
        uint32_t serial = 0;
        Ref<Collider> a, b;
        bool trigger = false;
        bool entered = false; // Enter was delivered, so Stay and Exit follow
        int listenAt = -1;    // place in listening_ when a side has a Stay hook, else -1
        // the handles of the hearers listening_ holds plainly, to look at again after a removal
        Ref<Component> hearers[2 * kHearers];
    };
    // What Stay reads of a listening pair, in one array walked in order: a resting pile's Stay
    // goes through it without looking anything up. Kept to 96 bytes, since a big pile's walk costs
    // what it reads.
    struct Listening {
        // Valid while no component with a Stay hook was removed since they were last looked at
        // (detail::g_stayHearersRemoved); null once gone.
        Component* hearers[2 * kHearers] = {};
        // a and b: a collider is detached (and its pairs removed) before it goes away, so they are
        // there for as long as the entry is
        Collider* colliders[2] = {};
        Rigidbody* bodies[2] = {};
        // the pair as last read for Stay, reused while neither side changed (read): the normal
        // from a to b, b's velocity minus a's
        Vec2 normal, relativeVelocity;
        ContactPoint points[2] = {};
        uint32_t serial = 0; // the record's: tells whether the pair began in this step
        uint8_t pointCount = 0;
        uint8_t calls[2 * kHearers] = {}; // the hearers' places in detail::g_stayCalls
        bool trigger : 1 = false;
        bool read : 1 = false;
        bool general : 1 = false; // a side has more hearers than fit
    };
    static_assert(sizeof(Listening) == 96);
    // What only a pair's first read and the careful paths need, at the same place as its entry.
    struct ListeningKey {
        b2Contact* contact = nullptr;
        int record = -1;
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
    // A Stay delivered the general way goes on only while its pair lasts; Enter and Exit go to all.
    struct PairWatch {
        const ContactTracker* tracker = nullptr;
        ListeningKey key;
        uint32_t serial = 0;
        bool on() const { return !tracker || tracker->StillThere(key.contact, serial, key.record); }
    };

    void Unsettle(b2Contact& contact);
    void Begin(const Event& e, bool dispatch);
    void End(const Event& e, bool dispatch);
    void DeliverPair(Phase phase, Collider& a, Collider& b, bool trigger, const Snapshot& s,
                     const PairWatch& watch);
    // Lists self's Stay hearers into refs and plain; the count, or -1 when there are more.
    static int HearersOf(const Collider& self, uint32_t bit, Ref<Component>* refs, Component** plain);
    void Stay(size_t at);
    static void Read(Listening& p, b2Contact& contact);
    void StayTheGeneralWay(size_t at);
    // The pair's record, or null once it ended (index: where it was, which may have changed).
    const Record* StillThere(b2Contact* contact, uint32_t serial, int index) const;
    static Collision StayCollision(const Listening& p, int self);
    bool BeganThisStep(uint32_t serial) const { return serial - stepSerial_ - 1 < serial_ - stepSerial_; }
    // Looks at every listening pair's hearers again after a removal.
    void Revalidate();
    // A record is about to change while Stay is delivered: the pairs still to hear it are listed.
    void TakeRest();
    static Collision CollisionFor(Collider& self, Collider& other, Rigidbody* selfBody, Rigidbody* otherBody,
                                  const Snapshot& s, bool selfIsA);
    static void DeliverSide(Phase phase, Collider& self, Collider& other, bool trigger, const Snapshot& s,
                            bool selfIsA, const PairWatch& watch);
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
    // The pairs with a Stay hook on either side, settled when the pair begins: Stay walks these
    // alone.
    std::vector<Listening> listening_;
    std::vector<ListeningKey> listeningKeys_;
    std::vector<Pending> pending_;
    // pairs between asking the cache for a hearer and calling it; for an entry, twice that
    static constexpr size_t kAhead = 24;
    bool staying_ = false;    // DispatchStay is walking listening_
    bool restTaken_ = false;  // and a change has listed the rest in pending_
    size_t stayAt_ = 0;       // the place in listening_ being delivered
    ListeningKey delivering_; // that pair's key, as TakeRest found it
    // the pairs changed or a hearer was removed during this walk: each later call looks again
    bool careful_ = false;
    uint64_t hearersSeen_ = 0; // detail::g_stayHearersRemoved when listening_ was last looked at
    uint32_t serial_ = 0;
    uint32_t stepSerial_ = 0; // serial_ when this step began
    uint64_t step_ = 0;
};

} // namespace engine
