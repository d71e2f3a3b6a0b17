/*
 * Steps a world at 60 frames a second to check that sprite and text fades move alpha to a target,
 * and that they end without trouble when what they fade is removed.
 */
#include "engine/core/World.h"
#include "engine/render/Fades.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Fade, SpriteAndTextAlphaReachTheTargetOverTheDuration) {
    World world;
    auto& sprite = world.CreateObject("ghost").AddComponent<SpriteRenderer>();
    auto& text = world.CreateObject("label").AddComponent<TextMesh>();
    text.color = {1, 0, 0, 0};
    // Linear easing makes alpha follow time, so 30 steps (0.5 s of 1 s) must give about one half;
    // the tolerance of 0.02 is a little over one step's 1/60.
    TweenHandle out = FadeSprite(sprite, 0, 1).SetEase(Ease::Linear);
    TweenHandle in = FadeText(text, 1, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
    EXPECT_EQ(text.color.r, 1); // only alpha moves
    // 70 steps in total pass the one-second end, so the target must be hit exactly.
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(sprite.color.a, 0);
    EXPECT_EQ(text.color.a, 1);
    EXPECT_TRUE(out.IsComplete());
    EXPECT_TRUE(in.IsComplete());
}

TEST(Fade, EndsSilentlyWhenTheRendererOrItsObjectIsRemoved) {
    World world;
    auto& a = world.CreateObject("a").AddComponent<SpriteRenderer>();
    Object& b = world.CreateObject("b");
    auto& bText = b.AddComponent<TextMesh>();
    TweenHandle fadeA = FadeSprite(a, 0, 1);
    TweenHandle fadeB = FadeText(bText, 0, 1);
    world.Step(1.0f / 60);
    world.DestroyImmediate(a); // the object stays, the renderer goes: the fade runs on harmlessly
    world.Destroy(b);
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_FALSE(fadeB.IsActive());
    // Inactive yet not complete: the fade was cut off with its object and did not reach its end.
    EXPECT_FALSE(fadeB.IsComplete());
    for (int i = 0; i < 70; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(fadeA.IsActive());
}
