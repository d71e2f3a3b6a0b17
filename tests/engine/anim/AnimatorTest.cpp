/*
 * Drives an animator through fixture controllers and checks what reaches the scene: current state,
 * sprite, transform, colour and recorded event calls. The tests set parameters or call Play, step
 * whole frames of 0.125 s, and then compare. A transition taken in a frame enters the new state at
 * time 0, so that state starts to advance only with the following frame, and the expected times
 * count from there. Faults are counted through the log capture, which must show one line however
 * often they recur.
 */
#include "AnimTestScene.h"

using namespace engine;
using animtest::AnimScene;

using AnimatorTest = AnimScene;

TEST_F(AnimatorTest, TransitionsFollowConditionsAndExitTimes) {
    Animator& a = AddAnimator("Hero");
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));
    EXPECT_EQ(sprite->sprite, "idle_0");

    a.SetFloat("Velocity", 1);
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Run"));
    // Run was entered at time 0 in the previous frame; this one is the first to move it, to 0.125
    // s.
    Frames(1);
    EXPECT_EQ(sprite->sprite, "run_0");
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.125f); // linear key from 0 to 1 over 1 s

    a.SetFloat("Velocity", 0);
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));

    // Jump (0.5 s) leaves at its exit time only while grounded; Land (0.25 s) then returns to Idle
    a.SetBool("Grounded", false);
    a.SetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Jump"));
    // Six frames are 0.75 s, or 1.5 times the jump's length: past the exit time, yet held by the
    // false condition.
    Frames(6);
    EXPECT_TRUE(a.GetCurrentState().IsName("Jump"));
    EXPECT_GT(a.GetCurrentState().normalizedTime, 1.0f);
    a.SetBool("Grounded", true);
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Land"));
    // Land needs two frames of 0.125 s to fill its 0.25 s, so the first leaves it in place.
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Land"));
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));
    EXPECT_EQ(hero->calls, std::vector<std::string>{"Landed"});
}

TEST_F(AnimatorTest, AnyStateTriggerIsConsumedByTheTransitionThatUsedIt) {
    Animator& a = AddAnimator("Hero");
    Frames(1);
    a.SetTrigger("Jump");
    Frames(1);
    ASSERT_TRUE(a.GetCurrentState().IsName("Jump"));
    // Two frames are 0.25 s of the 0.5 s jump; a restart in either would give a smaller value.
    Frames(2);
    // still the same jump: not restarted by a lingering trigger, and not re-entered from Land later
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0.5f);
    // Two frames end the jump, two more end Land, and the last four would show a second jump if
    // the trigger were still set.
    Frames(8);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));

    // a trigger reset before it is used does nothing
    a.SetTrigger("Jump");
    a.ResetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleStateTime) {
    Animator& a = AddAnimator("Hero");
    a.Play("Run");
    a.SetFloat("AnimSpeed", 2);
    a.SetFloat("Velocity", 1);
    // Two frames of 0.125 s at AnimSpeed 2 give 0.5 of the 1 s clip; halving the animator's own
    // speed then adds only 0.25.
    Frames(2);
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0.5f);
    a.speed = 0.5f;
    Frames(2);
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0.75f);
    a.SetFloat("AnimSpeed", 0);
    Frames(3);
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, HigherLayerOverridesAndBlendsByWeight) {
    Animator& a = AddAnimator("Layered");
    ASSERT_EQ(a.layerCount(), 2);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0);
    struct Case {
        float weight;
        const char* sprite;
        float x, alpha;
    };
    // At weight 0.5 numbers meet halfway, x between 0 and 2 and alpha between 1 and 0.5, while a
    // sprite name cannot blend and comes whole from the upper layer. The last row returns to 0 to
    // show that nothing of that layer sticks.
    const Case cases[] = {
        {0, "walk", 0, 1}, {1, "hurt", 2, 0.5f}, {0.5f, "hurt", 1, 0.75f}, {0, "walk", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        a.SetLayerWeight(1, c.weight);
        Frames(1);
        EXPECT_EQ(sprite->sprite, c.sprite);
        EXPECT_FLOAT_EQ(body->transform().localPosition().x, c.x);
        EXPECT_FLOAT_EQ(sprite->color.a, c.alpha);
    }
    a.SetLayerWeight(0, 0); // the base layer always weighs 1
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, ClipEventsCallMethodsByNameAcrossLoopWraps) {
    auto& second = root->AddComponent<animtest::Hero>(); // every component with the method hears it
    AddAnimator("Steps");
    // One row per frame. The second round of the loop falls differently on the frames than the
    // first, so the fifth row is empty.
    const std::vector<std::vector<std::string>> perFrame = {
        {"Footstep(1)"}, {"Footstep(2)"}, {"Say(hop)"}, {"Footstep(1)"}, {}, {"Footstep(2)"}};
    for (size_t i = 0; i < perFrame.size(); ++i) {
        SCOPED_TRACE(i);
        hero->calls.clear();
        second.calls.clear();
        Frames(1);
        EXPECT_EQ(hero->calls, perFrame[i]);
        EXPECT_EQ(second.calls, perFrame[i]);
    }
    // the event nobody handles is reported once for the clip, however often it comes round
    EXPECT_EQ(log.Count("no component of \"hero\" has a method \"Vanish\""), 1);
    EXPECT_TRUE(log.Contains("anim/Steps.clip.json"));
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsAndKeepsPlaying) {
    Animator& a = AddAnimator("Hero");
    // Not the default of 3, so a reset of the parameters during the swap would show.
    a.SetInteger("Lives", 1);
    Frames(5);
    EXPECT_EQ(sprite->sprite, "idle_1");
    a.SetOverrideController("HeroSkin");
    EXPECT_EQ(a.GetInteger("Lives"), 1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));
    Frames(1);
    EXPECT_EQ(sprite->sprite, "idle_red_1"); // same state and time, the skin's frames

    // an override set from the start needs no base controller field
    auto& other = world.CreateObject("skinned").AddComponent<Animator>();
    other.overrideController = "HeroSkin";
    EXPECT_TRUE(other.GetCurrentState().IsName("Idle"));
    EXPECT_EQ(other.runtimeController()->name, "HeroSkin");
}

TEST_F(AnimatorTest, SwappingControllerKeepsParametersPresentInBoth) {
    Animator& a = AddAnimator("Hero");
    a.SetFloat("Velocity", 0.05f);
    // Grounded is a bool in Hero but an integer in Other, so this value cannot carry over.
    a.SetBool("Grounded", false);
    Frames(1);
    a.SetController("Other");
    EXPECT_FLOAT_EQ(a.GetFloat("Velocity"), 0.05f);
    EXPECT_EQ(a.GetInteger("Grounded"), 7); // another type: the new default
    EXPECT_TRUE(a.GetCurrentState().IsName("Stand"));
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownNamesAreReportedOnce) {
    Animator& a = AddAnimator("Hero");
    a.Play("Land", 0, 0.5f);
    AnimatorStateInfo info = a.GetCurrentState();
    EXPECT_TRUE(info.IsName("Land"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.25f);
    // One frame adds 0.125 / 0.25 = 0.5 to the starting 0.5, which reaches 1.
    Frames(1);
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle")); // past Land's exit time
    EXPECT_TRUE(hero->calls.empty());                // entered after its event at 0

    for (int i = 0; i < 3; ++i) {
        a.Play("Swim");
        a.SetFloat("Sped", 1);
        a.SetFloat("Lives", 2); // an int parameter
    }
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle"));
    EXPECT_EQ(log.Count("Play(\"Swim\", 0): no such state in anim/Hero.controller.json"), 1);
    EXPECT_EQ(log.Count("SetFloat(\"Sped\")"), 1);
    EXPECT_EQ(log.Count("SetFloat(\"Lives\")"), 1);
    EXPECT_EQ(a.GetInteger("Lives"), 3);
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsOfActiveObjectsAdvance) {
    Animator& a = AddAnimator("Hero");
    a.SetEnabled(false);
    Frames(2);
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0);
    a.SetEnabled(true);
    root->SetActive(false);
    Frames(2);
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0);
    root->SetActive(true);
    // Only these two frames count: 0.25 s of a 1 s state, with nothing caught up from the four
    // before.
    Frames(2);
    EXPECT_FLOAT_EQ(a.GetCurrentState().normalizedTime, 0.25f);
    // The reference a must not be used from here on.
    world.DestroyImmediate(a);
    Frames(1); // the system forgot it
}

TEST_F(AnimatorTest, TrackOnMissingChildIsReportedOnceAndTheRestPlays) {
    AddAnimator("Lost");
    Frames(3);
    EXPECT_EQ(log.Count("anim/Lost.clip.json track 0 (\"nowhere\" rotation): no object at path \"nowhere\""),
              1);
    // Written by another track of the same clip, which the unresolved path does not hold back.
    EXPECT_FLOAT_EQ(root->transform().localRotation(), 30);
}
