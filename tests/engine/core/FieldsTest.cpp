/*
 * Reads and writes a component's fields and calls its methods by name, with values carried as
 * Value. Hero lists its members in Describe, and registration under the name FieldsTestHero makes
 * them reachable and puts that name at the front of error messages. SetField, GetField and
 * CallMethod return false and fill the error string when a name is unknown or a value does not
 * convert. The tests cover round trips, refused values and refused arguments, and check that a
 * refusal leaves the component as it was.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

enum class Mode { Walk = 0, Run = 1 };

struct Base : Behaviour {
    int lives = 3;
    static void Describe(Fields<Base>& f) { f.Public("lives", &Base::lives); }
};

// Describe lists lives itself although the member belongs to Base. In C++ the type of &Hero::lives
// is int Base::*, so the owner can still be told from the pointer, and the last test expects the
// field to be marked inherited.
struct Hero : Base {
    float speed = 1.5f;
    bool fat = false;
    std::string label = "hero";
    Vec3 offset{0, 1, -10};
    std::optional<Vec3> aim; // null until aimed
    Color tint{1, 1, 1, 1};
    Mode mode = Mode::Walk;
    std::vector<int> keys;
    Ref<Object> target;
    Ref<Hero> buddy;
    int hidden = 7;
    // Each method records its name and converted argument here. It is left out of Describe, so it
    // is not reachable as a field.
    std::string lastCall;

    void Jump() { lastCall = "Jump"; }
    void SetFat(bool on) { lastCall = on ? "SetFat(true)" : "SetFat(false)"; }
    void Hurt(int n) { lastCall = "Hurt(" + std::to_string(n) + ")"; }
    // The float is written as whole hundredths, so 0.33 is recorded as 33 and the text does not
    // depend on how a float prints.
    void Slow(float s) { lastCall = "Slow(" + std::to_string(int(s * 100)) + ")"; }
    void Say(const std::string& s) { lastCall = "Say(" + s + ")"; }

    static void Describe(Fields<Hero>& f) {
        f.Public("speed", &Hero::speed)
            .Public("fat", &Hero::fat)
            .Public("label", &Hero::label)
            .Public("offset", &Hero::offset)
            .Public("aim", &Hero::aim)
            .Public("tint", &Hero::tint)
            .Public("mode", &Hero::mode)
            .Public("keys", &Hero::keys)
            .Public("target", &Hero::target)
            .Public("buddy", &Hero::buddy)
            .Public("lives", &Hero::lives)
            .Private("hidden", &Hero::hidden)
            .Method("Jump", &Hero::Jump)
            .Method("SetFat", &Hero::SetFat)
            .Method("Hurt", &Hero::Hurt)
            .Method("Slow", &Hero::Slow)
            .Method("Say", &Hero::Say);
    }
};

} // namespace

BRIMBLE_COMPONENT_NAMED(Hero, "FieldsTestHero");

TEST(Fields, ReadAndWriteEveryKindByName) {
    World w;
    Object& o = w.CreateObject("hero");
    Object& other = w.CreateObject("other");
    auto& hero = o.AddComponent<Hero>();
    auto& buddy = other.AddComponent<Hero>();
    std::string error;

    struct Case {
        const char* field;
        Value value;
    };
    // The two aim rows depend on their order: the first gives the optional a vector, and the null
    // after it has something to clear. The hidden row shows that a private field can be written by
    // name as well.
    const Case cases[] = {
        {"speed", 2.5},
        {"fat", true},
        {"label", "brimble"},
        {"offset", Value::Array{1.0, 2.0, 3.0}},
        {"aim", Value::Array{1.0, 2.0, 3.0}},
        {"aim", Value()},
        {"tint", Value::Array{0.5, 0.25, 1.0, 0.5}},
        {"mode", 1},
        {"keys", Value::Array{1, 2, 3}},
        {"lives", 5},
        {"hidden", 9},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(SetField(hero, c.field, c.value, error)) << error;
        Value back;
        ASSERT_TRUE(GetField(hero, c.field, back, error));
        // Comparing the JSON text checks the value that comes back out, not just that the write
        // was accepted.
        EXPECT_EQ(ToJson(back), ToJson(c.value));
    }
    EXPECT_EQ(hero.mode, Mode::Run);
    EXPECT_EQ(hero.tint.a, 0.5f);

    ASSERT_TRUE(SetField(hero, "target", RefValue::Of(&other), error));
    EXPECT_EQ(hero.target.get(), &other);
    // The value names an Object while the field wants a Hero, so the write looks up that component
    // on the object. The plain object further down has none and is refused.
    ASSERT_TRUE(SetField(hero, "buddy", RefValue::Of(&other), error)) << error; // object → its Hero
    EXPECT_EQ(hero.buddy.get(), &buddy);
    Object& plain = w.CreateObject("plain");
    EXPECT_FALSE(SetField(hero, "buddy", RefValue::Of(&plain), error));
    EXPECT_NE(error.find("the referenced object has no FieldsTestHero"), std::string::npos) << error;
    // A colour can also be given as hex text. The last pair is the alpha: 0x80 is 128, and 128 /
    // 255 is about 0.502.
    ASSERT_TRUE(SetField(hero, "tint", "#ff000080", error));
    EXPECT_FLOAT_EQ(hero.tint.r, 1);
    EXPECT_NEAR(hero.tint.a, 128 / 255.0, 1e-6);
}

TEST(Fields, WrongValuesAreRefusedWithTheFieldName) {
    World w;
    auto& hero = w.CreateObject("hero").AddComponent<Hero>();
    struct Case {
        const char* field;
        Value value;
        const char* error;
    };
    // A message starts with the component and field. For a list it goes on with the index of the
    // bad element: in {1, "x"} the first entry converts and [1] is named.
    const Case cases[] = {
        {"speed", "fast", "FieldsTestHero.speed: expected a number, got a string \"fast\""},
        {"fat", "yes", "FieldsTestHero.fat: expected a boolean"},
        {"offset", Value::Array{1.0}, "FieldsTestHero.offset: expected an array of 2 to 3 numbers"},
        {"keys", Value::Array{1, "x"}, "FieldsTestHero.keys: [1]: expected a number"},
        {"aim", "up", "FieldsTestHero.aim: expected an array"},
        {"tint", "red", "FieldsTestHero.tint: expected a colour"},
        {"target", 5, "FieldsTestHero.target: expected a reference"},
        {"nothing", 1, "FieldsTestHero has no field \"nothing\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string error;
        EXPECT_FALSE(SetField(hero, c.field, c.value, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The refused "fast" left the speed at its default.
    EXPECT_FLOAT_EQ(hero.speed, 1.5f);
}

TEST(Fields, MethodsAreCalledByNameWithTheirArgument) {
    World w;
    auto& hero = w.CreateObject("hero").AddComponent<Hero>();
    struct Case {
        const char* method;
        Value arg;
        const char* expected;
    };
    const Case cases[] = {
        {"Jump", Value(), "Jump"},  {"SetFat", true, "SetFat(true)"}, {"Hurt", 2, "Hurt(2)"},
        {"Slow", 0.33, "Slow(33)"}, {"Say", "hi", "Say(hi)"},
    };
    for (auto& c : cases) {
        std::string error;
        ASSERT_TRUE(CallMethod(hero, c.method, c.arg, error)) << error;
        EXPECT_EQ(hero.lastCall, c.expected);
    }
    std::string error;
    EXPECT_FALSE(CallMethod(hero, "Fly", Value(), error));
    // The whole message is compared here, where the field errors above are searched for a part.
    EXPECT_EQ(error, "FieldsTestHero has no method \"Fly\"");
    // an argument that does not convert is refused and nothing is called (it used to call SetFat(false))
    const Case refused[] = {
        {"SetFat", "yes", "FieldsTestHero.SetFat: expected a boolean, got a string \"yes\""},
        {"Hurt", Value(), "FieldsTestHero.Hurt: expected a number, got null"},
        {"Say", 3, "FieldsTestHero.Say: expected a string, got a number"}};
    for (auto& c : refused) {
        SCOPED_TRACE(c.method);
        // The calls above left "Say(hi)" behind. Clearing it first means that an empty string
        // afterwards proves no method ran.
        hero.lastCall.clear();
        error.clear();
        EXPECT_FALSE(CallMethod(hero, c.method, c.arg, error));
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(hero.lastCall, "");
    }
    auto* info = ComponentRegistry::Find("FieldsTestHero");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->FindField("hidden")->isPublic);
    // These flags come from the registered description and need no instance of the component.
    EXPECT_TRUE(info->FindField("lives")->inherited);
    EXPECT_TRUE(info->FindField("target")->holdsRefs);
    EXPECT_NE(dynamic_cast<Hero*>(ComponentRegistry::Create("FieldsTestHero").get()), nullptr);
}
