/*
 * Checks how the state of a saved, hidden copy is written back into the object it was made from.
 * Snapshot builds a live object and Hide makes the copy from its current state; a test then
 * changes the live side, calls CopyComponentState or CopyObjectState with the destination first
 * and the source second, and compares. Setting values before Hide and spoiling them afterwards is
 * what gives the checks their meaning. One test goes the other way and builds a new object from
 * the copy with Instantiate, which also carries over what a component copy leaves out.
 */
#include "engine/core/StateCopy.h"
#include "bench/AllocationCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Declares its field in the base class, because CopyComponentState passes over inherited fields
// while Instantiate copies them; the tests check both.
struct StateBase : Behaviour {
    int lives = 3;
    static void Describe(Fields<StateBase>& f) { f.Public("lives", &StateBase::lives); }
};

struct StateProbe : StateBase {
    float speed = 0;
    std::string mood = "calm";
    int secret = 0;
    Ref<Object> target;
    Ref<StateProbe> peer;
    std::vector<Ref<Object>> list;
    // This counter and speedWhenEnabled are not described, so no copy carries them over and they
    // tell purely what happened to this instance.
    int enables = 0;
    float speedWhenEnabled = -1;
    void OnEnable() override {
        ++enables;
        // Keeps the speed as it was at the moment of switching on, which shows whether the fields
        // were written before or after the switch.
        speedWhenEnabled = speed;
    }
    static void Describe(Fields<StateProbe>& f) {
        f.Base<StateBase>()
            .Public("speed", &StateProbe::speed)
            .Public("mood", &StateProbe::mood)
            .Public("target", &StateProbe::target)
            .Public("peer", &StateProbe::peer)
            .Public("list", &StateProbe::list)
            .Private("secret", &StateProbe::secret);
    }
};
BRIMBLE_COMPONENT(StateProbe);

struct OtherProbe : Component {
    float speed = 0;
    static void Describe(Fields<OtherProbe>& f) { f.Public("speed", &OtherProbe::speed); }
};
BRIMBLE_COMPONENT(OtherProbe);

// Fields whose writes fail: one refuses the value, one throws; the fields around them are fine.
struct Stubborn : Component {
    int before = 0, after = 0;
    int refusing() const { return refused_; }
    bool SetRefusing(const int&, std::string& error) {
        error = "never";
        return false;
    }
    int throwing() const { return 0; }
    void SetThrowing(int) { throw std::runtime_error("no"); }
    static void Describe(Fields<Stubborn>& f) {
        // The order matters: "after" is described behind both failing properties, so its arrival
        // proves that the copying went on past them.
        f.Public("before", &Stubborn::before)
            .Property("refusing", &Stubborn::refusing, &Stubborn::SetRefusing)
            .Property("throwing", &Stubborn::throwing, &Stubborn::SetThrowing)
            .Public("after", &Stubborn::after);
    }
    // Public so that a test can give the source a value the setter would refuse.
    int refused_ = 0;
};
BRIMBLE_COMPONENT(Stubborn);

// A live object "Enemy" with a child "Eye", and its hidden copy under "SaveRoot", the way a
// checkpoint keeps one.
struct Snapshot {
    // Members are initialised in the order they are declared, and the references below are filled
    // by calls on this world, so it has to come first.
    World world;
    // Stands outside the copied tree, for references that must be kept as they are instead of
    // being matched.
    Object& outside = world.CreateObject("Outside");
    StateProbe& outsideProbe = outside.AddComponent<StateProbe>();
    Object& live = world.CreateObject("Enemy");
    Object& eye = world.CreateObject("Eye", &live);
    StateProbe& body = live.AddComponent<StateProbe>();
    StateProbe& look = eye.AddComponent<StateProbe>();
    Object& saveRoot = world.CreateObject("SaveRoot");

    Object& Hide() {
        // Copies the live object as it is now, children and references included; later changes to
        // the live object do not reach the copy. SaveRoot itself is active, so the copy is
        // switched off on its own.
        Object& hidden =
            Instantiate(live, live.transform().position(), live.transform().rotation(), &saveRoot);
        hidden.SetActive(false);
        return hidden;
    }
};

} // namespace

TEST(StateCopy, TakesPublicOwnFieldsAndTheSwitchOnly) {
    Snapshot s;
    s.body.speed = 4;
    s.body.mood = "angry";
    s.body.lives = 1;
    s.body.secret = 9;
    Object& hidden = s.Hide();
    auto& saved = *hidden.GetComponent<StateProbe>();
    // Makes the switch differ between the two sides, so that a copied switch can be told from an
    // untouched one.
    saved.SetEnabled(false);

    s.body.speed = 0;
    s.body.mood = "calm";
    s.body.lives = 2;
    s.body.secret = 5;
    ASSERT_TRUE(CopyComponentState(s.body, saved));
    EXPECT_EQ(s.body.speed, 4);
    EXPECT_EQ(s.body.mood, "angry");
    EXPECT_EQ(s.body.lives, 2) << "declared by the base class: kept";
    EXPECT_EQ(s.body.secret, 5) << "private: kept";
    EXPECT_FALSE(s.body.enabled());

    // switching back on comes after the fields, so OnEnable sees the copied values
    saved.SetEnabled(true);
    // The live speed is 4 from the first copy. Had the switch come before the fields, OnEnable
    // would have recorded 4 and not 7.
    saved.speed = 7;
    // The live component is off at this point, so exactly one OnEnable is due.
    const int enables = s.body.enables;
    ASSERT_TRUE(CopyComponentState(s.body, saved));
    EXPECT_EQ(s.body.enables, enables + 1);
    EXPECT_EQ(s.body.speedWhenEnabled, 7);
}

TEST(StateCopy, RefusesAnotherTypeAndCopiesNothing) {
    World world;
    Object& a = world.CreateObject("A");
    Object& b = world.CreateObject("B");
    auto& probe = a.AddComponent<StateProbe>();
    auto& other = b.AddComponent<OtherProbe>();
    // Both types describe a float named "speed", so a copy that went by field names would carry
    // the 3 over. It is the type that decides, and the switch stays untouched too.
    other.speed = 3;
    other.SetEnabled(false);
    EXPECT_FALSE(CopyComponentState(probe, other));
    EXPECT_EQ(probe.speed, 0);
    EXPECT_TRUE(probe.enabled());
}

TEST(StateCopy, ReferencesIntoTheHiddenCopyPointIntoTheLiveObject) {
    Snapshot s;
    // Created before Hide, so the copy has a Ghost of its own; once the live one is removed, that
    // part of the copy has no counterpart.
    Object& ghost = s.world.CreateObject("Ghost", &s.live); // removed before the restore
    s.body.target = s.eye;
    s.body.peer = s.look;
    s.body.list = {s.live, s.eye, s.outside, ghost};
    Object& hidden = s.Hide();
    auto& saved = *hidden.GetComponent<StateProbe>();
    // the hidden copy's references point into itself, as Instantiate makes them
    ASSERT_EQ(saved.target.get(), hidden.transform().Find("Eye"));
    saved.peer = s.outsideProbe; // and one points out of it
    s.world.DestroyImmediate(ghost);

    // With the live references wiped, whatever they hold after the copy has come from the saved
    // component.
    s.body.target = nullptr;
    s.body.peer = nullptr;
    s.body.list.clear();
    ASSERT_TRUE(CopyComponentState(s.body, saved));
    EXPECT_EQ(s.body.target.get(), &s.eye);
    EXPECT_EQ(s.body.peer.get(), &s.outsideProbe) << "outside the copy: kept";
    // The unmatched entry becomes null instead of being dropped, so the list keeps its length and
    // the other entries their places.
    ASSERT_EQ(s.body.list.size(), 4u);
    EXPECT_EQ(s.body.list[0].get(), &s.live);
    EXPECT_EQ(s.body.list[1].get(), &s.eye);
    EXPECT_EQ(s.body.list[2].get(), &s.outside);
    EXPECT_EQ(s.body.list[3].get(), nullptr) << "a part the live object no longer has";

    // For a component reference the match takes two steps: from the copy's Eye to the live Eye,
    // then to the component of that type on it.
    saved.peer = *hidden.transform().Find("Eye")->GetComponent<StateProbe>();
    ASSERT_TRUE(CopyComponentState(s.body, saved));
    EXPECT_EQ(s.body.peer.get(), &s.look) << "a component below the copy: its live match";
}

TEST(StateCopy, ChildrenAreMatchedByNameWhenTheirOrderChanged) {
    Snapshot s;
    Object& tail = s.world.CreateObject("Tail", &s.live);
    // The copy has Eye at place 0 and Tail at 1, the live object will have Tail at 0 and Horn at
    // 1. Matching by place would turn Eye into Tail and Tail into Horn; by name, Eye finds nothing
    // and Tail finds itself.
    s.body.list = {s.eye, tail};
    Object& hidden = s.Hide();
    // the live object lost its first child and gained another: "Tail" is now first
    s.world.DestroyImmediate(s.eye);
    s.world.CreateObject("Horn", &s.live);

    ASSERT_TRUE(CopyComponentState(s.body, *hidden.GetComponent<StateProbe>()));
    ASSERT_EQ(s.body.list.size(), 2u);
    EXPECT_EQ(s.body.list[0].get(), nullptr);
    EXPECT_EQ(s.body.list[1].get(), &tail);
}

TEST(StateCopy, ARemovedObjectComesBackEqualFromItsHiddenCopy) {
    Snapshot s;
    s.live.tag = "Enemy";
    s.live.layer = 4;
    s.live.transform().SetPosition({3, 4, 0});
    s.live.transform().SetLocalScale({2, 2, 1});
    s.body.speed = 4;
    s.body.lives = 1;
    s.body.target = s.eye;
    s.body.peer = s.outsideProbe;
    s.look.mood = "sleepy";
    s.look.SetEnabled(false);
    Object& hidden = s.Hide();
    // From here on the hidden copy is the sole source: the references the test compares with are
    // taken from the new object or from outside.
    s.world.DestroyImmediate(s.live);

    // Made without a parent, so the result is a root object and not another child of SaveRoot.
    Object& back = Instantiate(hidden);
    back.SetActive(true); // the copy is as hidden as its original: the restore shows it
    EXPECT_TRUE(back.activeInHierarchy());
    EXPECT_EQ(back.transform().parent(), nullptr);
    EXPECT_EQ(back.tag, "Enemy");
    EXPECT_EQ(back.layer, 4);
    EXPECT_EQ(back.transform().position(), Vec3(3, 4, 0));
    EXPECT_EQ(back.transform().localScale(), Vec3(2, 2, 1));
    Object* backEye = back.transform().Find("Eye");
    ASSERT_NE(backEye, nullptr);
    auto& backBody = *back.GetComponent<StateProbe>();
    auto& backLook = *backEye->GetComponent<StateProbe>();
    EXPECT_EQ(backBody.speed, 4);
    // Declared by the base class and still restored, unlike in a component copy.
    EXPECT_EQ(backBody.lives, 1);
    // The saved reference points to the copy's Eye and is turned to the Eye of the new object, not
    // to that of the copy or of the removed one.
    EXPECT_EQ(backBody.target.get(), backEye);
    EXPECT_EQ(backBody.peer.get(), &s.outsideProbe);
    EXPECT_EQ(backLook.mood, "sleepy");
    EXPECT_FALSE(backLook.enabled());
    EXPECT_FALSE(hidden.activeSelf()) << "the hidden copy stays for later restores";
}

// A checkpoint restores a thousand objects at once: copying one that is still there must not
// allocate (every point and number once became a Value on the heap), once a first restore has
// sized the lists that match references into the copy.
TEST(StateCopy, RestoringAnObjectThatIsStillThereAllocatesNothing) {
    Snapshot s;
    s.body.speed = 4;
    // Long enough to need a heap buffer. After the first restore the live string owns such a
    // buffer, and assigning a text of about the same length reuses it.
    s.body.mood = "a mood too long to sit in a short string's own buffer";
    s.body.target = s.outside;
    s.body.list = {s.outside, s.live};
    Object& hidden = s.Hide();
    auto& saved = *hidden.GetComponent<StateProbe>();
    auto& savedLook = *hidden.transform().Find("Eye")->GetComponent<StateProbe>();

    auto restore = [&] {
        CopyObjectState(s.live, hidden);
        // ASSERT_TRUE returns from the function it stands in, here the lambda, so a failure ends
        // this restore but not the test.
        ASSERT_TRUE(CopyComponentState(s.body, saved));
        ASSERT_TRUE(CopyComponentState(s.look, savedLook));
    };
    restore();
    s.body.speed = 1;
    s.body.mood = "a mood just as long, that play had put in its place";
    s.body.target = nullptr;
    s.look.speed = 2;
    // Begins after the live fields were changed, so that those assignments are not counted.
    const bench::AllocationScope allocations;
    restore();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(s.body.speed, 4);
    EXPECT_EQ(s.body.mood, saved.mood);
    EXPECT_EQ(s.body.target.get(), &s.outside);
    EXPECT_EQ(s.body.list[1].get(), &s.live) << "into the copy: pointed back at the live object";
    EXPECT_EQ(s.look.speed, 0);
}

TEST(StateCopy, AFieldThatFailsToWriteIsSkippedAndTheRestStillGo) {
    World world;
    auto& live = world.CreateObject("Live").AddComponent<Stubborn>();
    auto& saved = world.CreateObject("Saved").AddComponent<Stubborn>();
    saved.before = 1;
    saved.after = 2;
    saved.refused_ = 3;
    LogCapture log;
    // The result tells that the types match, not that every field arrived: one setter returns
    // false and one throws, yet the call succeeds and logs nothing.
    ASSERT_TRUE(CopyComponentState(live, saved));
    EXPECT_EQ(live.before, 1);
    EXPECT_EQ(live.refusing(), 0);
    EXPECT_EQ(live.after, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST(StateCopy, AFilterNarrowsTheFieldsAndMayKeepTheLiveSwitch) {
    Snapshot s;
    s.body.speed = 4;
    s.body.mood = "angry";
    s.body.target = s.eye;
    Object& hidden = s.Hide();
    auto& saved = *hidden.GetComponent<StateProbe>();
    saved.SetEnabled(false);
    s.body.speed = 0;
    s.body.mood = "calm";
    s.body.target = nullptr;

    std::vector<std::string> asked;
    // The filter gets the component being written and the field's name. Returning false for "mood"
    // and "enabled" keeps the live values, although the source differs in both.
    const FieldFilter onlyTwo = [&](const Component& destination, std::string_view field) {
        EXPECT_EQ(&destination, &s.body);
        asked.emplace_back(field);
        return field == "speed" || field == "target";
    };
    ASSERT_TRUE(CopyComponentState(s.body, saved, onlyTwo));
    EXPECT_EQ(s.body.speed, 4);
    EXPECT_EQ(s.body.target.get(), &s.eye);
    EXPECT_EQ(s.body.mood, "calm");
    EXPECT_TRUE(s.body.enabled());
    // Records the order of the questions: own public fields as described, then the switch under
    // the name "enabled". The inherited "lives" and the private "secret" are not offered at all.
    EXPECT_EQ(asked, (std::vector<std::string>{"speed", "mood", "target", "peer", "list", "enabled"}));
}

TEST(StateCopy, ObjectStateIsTagLayerAndPlacementButNotTheParent) {
    World world;
    Object& holder = world.CreateObject("Holder");
    Object& live = world.CreateObject("Live", &holder);
    Object& saved = world.CreateObject("Saved");
    saved.tag = "Muffin";
    saved.layer = 11;
    saved.transform().SetLocalPosition({1, 2, 3});
    saved.transform().SetLocalRotation(30);
    saved.transform().SetLocalScale({2, 3, 1});
    // The saved side is inactive, as a hidden copy is; the live object must not go inactive with
    // it.
    saved.SetActive(false);

    CopyObjectState(live, saved);
    EXPECT_EQ(live.tag, "Muffin");
    EXPECT_EQ(live.layer, 11);
    EXPECT_EQ(live.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(live.transform().localRotation(), 30);
    EXPECT_EQ(live.transform().localScale(), Vec3(2, 3, 1));
    EXPECT_EQ(live.transform().parent(), &holder);
    EXPECT_EQ(live.name, "Live");
    EXPECT_TRUE(live.activeSelf());
}
