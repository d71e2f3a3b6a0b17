/*
 * Checks that an animator's parameters can be saved and restored as plain field values. One test
 * copies the state back from an inactive clone after the live values have changed; the other sets
 * the parameters field to values that do not fit and expects an error and no change. Triggers stay
 * outside: they are neither listed nor accepted.
 */
#include "AnimTestScene.h"

#include "engine/core/Instantiate.h"
#include "engine/core/StateCopy.h"

using namespace engine;
using animtest::AnimScene;

using AnimatorStateCopy = AnimScene;

TEST_F(AnimatorStateCopy, ParameterValuesComeBackFromTheHiddenCopy) {
    Animator& a = AddAnimator("Hero");
    a.SetFloat("Velocity", 2.5f);
    a.SetBool("Grounded", false);
    a.SetInteger("Lives", 1);
    Frames(1);
    Object& saveRoot = world.CreateObject("SaveRoot");
    // The clone is made while the parameters hold the values to be restored; later changes to the
    // live animator must not reach it.
    Object& hidden = Instantiate(*root, {0, 0, 0}, 0, &saveRoot);
    hidden.SetActive(false);

    a.SetFloat("Velocity", 0);
    a.SetBool("Grounded", true);
    a.SetInteger("Lives", 3);
    a.SetTrigger("Jump");
    // The target comes first, the source second.
    ASSERT_TRUE(CopyComponentState(a, *hidden.GetComponent<Animator>()));
    EXPECT_FLOAT_EQ(a.GetFloat("Velocity"), 2.5f);
    EXPECT_FALSE(a.GetBool("Grounded"));
    EXPECT_EQ(a.GetInteger("Lives"), 1);
    EXPECT_EQ(ToJson(a.parameterValues()), R"({"Velocity":2.5,"AnimSpeed":1.0,"Grounded":false,"Lives":1})")
        << "triggers are events, not state: not listed";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorStateCopy, ParameterValuesThatDoNotFitAreRefusedWhole) {
    struct Case {
        const char* name;
        Value values;
        const char* error;
    };
    auto with = [](const char* name, Value v) {
        // Velocity 9 is valid and stands beside the bad entry, so a partial write would leave 9
        // instead of 0.
        Value o = Value::Members{{"Velocity", 9}};
        o.Set(name, std::move(v));
        return o;
    };
    const std::vector<Case> cases = {
        {"unknown name", with("Velocty", 1), "parameter \"Velocty\": the controller has no such parameter"},
        {"a trigger", with("Jump", true), "parameter \"Jump\": a trigger cannot be set as a value"},
        {"a float given text", with("AnimSpeed", "fast"), "parameter \"AnimSpeed\": expected a number"},
        {"not an object", Value(3), "expected an object of parameter values, got a number"},
    };
    Animator& a = AddAnimator("Hero");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SetField(a, "parameters", c.values, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FLOAT_EQ(a.GetFloat("Velocity"), 0) << "nothing written";
    }
}
