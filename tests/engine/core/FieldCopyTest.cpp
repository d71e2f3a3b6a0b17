/*
 * Copies one component's fields to two others, once through each field's typed copy and once with
 * that copy removed so the value has to go through a Value, and expects the same outcome from
 * both. Kinds gathers the field types to compare, and TableRemap redirects the references on the
 * way. Both routes must agree on the return value, the error text and the value read back. Direct
 * checks at the end pin down what that value is, since two routes that were wrong in the same way
 * would still agree.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

enum class Gait { Walk, Run };

// A plain struct with a reference in it, the way a list entry names its target.
struct Note {
    int n = 0;
    Ref<Object> who;
    static void Describe(Fields<Note>& f) { f.Public("n", &Note::n).Public("who", &Note::who); }
};

} // namespace

// A kind that holds references by its codec's word but has no typed copy: it goes through a Value.
struct Tagged {
    std::string text;
};
namespace engine {
template <> struct FieldCodec<Tagged> {
    // The flag says that the type may hold references, although this one carries just text. That
    // combination is what leaves the field without a typed copy.
    static constexpr bool kHoldsRefs = true;
    static Value Write(const Tagged& t) { return t.text; }
    static bool Read(const Value& v, Tagged& out, std::string& error) {
        return FieldCodec<std::string>::Read(v, out.text, error);
    }
};
} // namespace engine

namespace {

// The fields cover plain values, containers, references alone and nested, and two properties
// reached through setters. A new kind of field needs a member here, a line in Describe and a value
// in the source, or the loop would compare defaults.
struct Kinds : Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    Gait gait = Gait::Walk;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Rect area;
    Color tint;
    std::vector<int> keys;
    std::optional<Vec3> aim;
    Ref<Object> target, outside, lost;
    Ref<Kinds> peer, stray;
    std::vector<Ref<Object>> list;
    std::array<Ref<Object>, 2> pair;
    std::optional<Ref<Object>> maybe;
    Value any;
    Note note;
    std::vector<Note> notes;
    Tagged tagged;

    Vec2 drift() const { return drift_; }
    // Counting the writes lets the test tell a copy through the setter from one that assigns
    // drift_ directly.
    void SetDrift(const Vec2& v) {
        drift_ = v;
        ++driftWrites;
    }
    int guarded() const { return guarded_; }
    // Odd values are refused with an error before guarded_ changes, so a failed write keeps the
    // old value.
    bool SetGuarded(const int& v, std::string& error) {
        if (v % 2) {
            error = "odd";
            return false;
        }
        guarded_ = v;
        return true;
    }
    Vec2 drift_;
    int guarded_ = 0;
    int driftWrites = 0;

    static void Describe(Fields<Kinds>& f) {
        f.Public("flag", &Kinds::flag)
            .Public("count", &Kinds::count)
            .Public("speed", &Kinds::speed)
            .Public("precise", &Kinds::precise)
            .Public("gait", &Kinds::gait)
            .Public("label", &Kinds::label)
            .Public("size", &Kinds::size)
            .Public("offset", &Kinds::offset)
            .Public("area", &Kinds::area)
            .Public("tint", &Kinds::tint)
            .Public("keys", &Kinds::keys)
            .Public("aim", &Kinds::aim)
            .Public("target", &Kinds::target)
            .Public("outside", &Kinds::outside)
            .Public("lost", &Kinds::lost)
            .Public("peer", &Kinds::peer)
            .Public("stray", &Kinds::stray)
            .Public("list", &Kinds::list)
            .Public("pair", &Kinds::pair)
            .Public("maybe", &Kinds::maybe)
            .Public("any", &Kinds::any)
            .Public("note", &Kinds::note)
            .Public("notes", &Kinds::notes)
            .Public("tagged", &Kinds::tagged)
            .Property("drift", &Kinds::drift, &Kinds::SetDrift)
            .Property("guarded", &Kinds::guarded, &Kinds::SetGuarded);
    }
};
BRIMBLE_COMPONENT_NAMED(Kinds, "FieldCopyTestKinds");

struct TableRemap final : RefRemap {
    std::map<EngineObject*, EngineObject*> counterparts;
    // There are three outcomes: a listed target gives its counterpart, a target listed with null
    // gives null, and an unlisted one comes back unchanged. Testing the iterator and not the
    // mapped pointer is what keeps a removed counterpart apart from an outside object.
    EngineObject* operator()(EngineObject* target) const override {
        auto it = counterparts.find(target);
        return it == counterparts.end() ? target : it->second;
    }
};

} // namespace

// Every field's typed copy leaves the destination as writing the source's value through the field
// list would (the way copies went before they were typed), references passed through the remap.
TEST(FieldCopy, EveryKindCopiesAsAValueRoundTripWould) {
    World w;
    Object& inner = w.CreateObject("inner");
    Object& innerCopy = w.CreateObject("innerCopy");
    Object& outside = w.CreateObject("outside");
    Object& strayed = w.CreateObject("strayed");
    Object& plain = w.CreateObject("plain"); // strayed's counterpart, without a Kinds
    Object& gone = w.CreateObject("gone");   // its counterpart was removed
    auto& innerKinds = inner.AddComponent<Kinds>();
    auto& innerCopyKinds = innerCopy.AddComponent<Kinds>();
    auto& outsideKinds = outside.AddComponent<Kinds>();
    auto& strayedKinds = strayed.AddComponent<Kinds>();
    TableRemap remap;
    // strayedKinds is mapped to an Object and not to a Kinds, so a Ref<Kinds> to it gets a
    // counterpart that it cannot hold. The outside object is left out of the table on purpose, to
    // be kept as it is.
    remap.counterparts = {{&inner, &innerCopy},
                          {&innerKinds, &innerCopyKinds},
                          {&strayed, &plain},
                          {&strayedKinds, &plain},
                          {&gone, nullptr}};

    auto& src = w.CreateObject("source").AddComponent<Kinds>();
    src.flag = true;
    src.count = -7;
    src.speed = 0.1f;
    src.precise = 1.0 / 3;
    src.gait = Gait::Run;
    src.label = "a label too long to sit in a short string's own buffer";
    src.size = {0.4f, 0.3f};
    src.offset = {1, 2, 3};
    src.area = {1, 2, 3, 4};
    src.tint = {0.5f, 0.25f, 1, 0.75f};
    src.keys = {1, 2, 3};
    src.aim = Vec3{0, 1, 0};
    src.target = inner;
    src.outside = outside;
    src.lost = gone;
    src.peer = innerKinds;
    src.stray = strayedKinds;
    src.list = {inner, outside, gone};
    src.pair = {Ref<Object>(inner), Ref<Object>(outside)};
    src.maybe = Ref<Object>(inner);
    src.any = Value::Members{{"who", RefValue::Of(&inner)}, {"n", 2}};
    src.note = {4, inner};
    src.notes = {{1, inner}, {2, outside}};
    src.tagged.text = "tag";
    // The backing members are set directly, which avoids counting a write and gets the odd 3 past
    // the setter that would refuse it.
    src.drift_ = {1, -1};
    src.guarded_ = 3; // refused by the setter

    const TypeInfo& info = *src.typeInfo();
    auto& typed = w.CreateObject("typed").AddComponent<Kinds>();
    auto& viaValue = w.CreateObject("viaValue").AddComponent<Kinds>();
    // Both destinations start with a known stray reference. Had it been null, a copy that cleared
    // the field would look the same as one that left it alone.
    typed.stray = viaValue.stray = outsideKinds; // a counterpart without a Kinds leaves it
    for (const FieldInfo& f : info.fields) {
        SCOPED_TRACE(f.name);
        // Tagged is the one field expected to have no typed copy. A null copy on another field
        // would make both routes the same and its comparison empty.
        EXPECT_EQ(f.copy == nullptr, f.name == "tagged");
        // The change is made on a local copy of the field's description, so the registered type
        // information keeps its typed copy.
        FieldInfo valueOnly = f;
        valueOnly.copy = nullptr;
        std::string typedError, valueError;
        // Results are compared and not required to be true, because the guarded field fails on
        // both routes: its source value 3 is odd.
        EXPECT_EQ(CopyField(f, &typed, &src, remap, typedError),
                  CopyField(valueOnly, &viaValue, &src, remap, valueError));
        EXPECT_EQ(typedError, valueError);
        const Value a = f.get(&typed), b = f.get(&viaValue);
        EXPECT_TRUE(a == b) << ToJson(a) << " against " << ToJson(b);
    }
    // what the table must have shown
    EXPECT_EQ(typed.label, src.label);
    EXPECT_EQ(typed.target.get(), &innerCopy);
    EXPECT_EQ(typed.outside.get(), &outside);
    // The table maps gone to null, so the reference is cleared and does not go on pointing at the
    // original.
    EXPECT_EQ(typed.lost.get(), nullptr);
    EXPECT_EQ(typed.peer.get(), &innerCopyKinds);
    EXPECT_EQ(typed.stray.get(), &outsideKinds);
    EXPECT_EQ(typed.list[0].get(), &innerCopy);
    EXPECT_EQ(typed.list[2].get(), nullptr);
    EXPECT_EQ(typed.notes[0].who.get(), &innerCopy);
    // References inside a free-form Value go through the remap too, here under the key "who".
    EXPECT_EQ(typed.any.Find("who")->AsRef().Get(), &innerCopy);
    EXPECT_EQ(typed.tagged.text, "tag");
    EXPECT_EQ(typed.drift(), Vec2(1, -1));
    EXPECT_EQ(typed.driftWrites, 1) << "a property is written through its setter, once";
    // The refused 3 left the default 0 in place.
    EXPECT_EQ(typed.guarded(), 0);
}
