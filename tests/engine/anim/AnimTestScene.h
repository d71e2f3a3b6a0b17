/*
 * Gives each animator test a fresh world with a three-level hierarchy, two simple components and a
 * log capture. SetUp points the asset root at the fixtures folder and empties the animation cache,
 * a test then attaches an animator to the root object and steps frames, and TearDown restores the
 * former root. Animated values show up in the sprite and the transforms, fired events in the list
 * of calls.
 */
#pragma once
// A small scene for animator tests: "hero" (with a Hero script) and its children "body" (with a
// SpriteRenderer) and "body/fx", content from fixtures/ as the assets folder.
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace animtest {

// Stands in for the render module's SpriteRenderer: the same field names.
struct SpriteRenderer : engine::Behaviour {
    std::string sprite;
    engine::Color color;
    static void Describe(engine::Fields<SpriteRenderer>& f) {
        f.Public("sprite", &SpriteRenderer::sprite).Public("color", &SpriteRenderer::color);
    }
};

// Records the animation events it receives.
struct Hero : engine::Behaviour {
    float stride = 0;
    std::vector<std::string> calls;
    // The argument is written into the text, so one comparison checks method, argument and order.
    void Footstep(int n) { calls.push_back("Footstep(" + std::to_string(n) + ")"); }
    void Landed() { calls.push_back("Landed"); }
    void Say(const std::string& s) { calls.push_back("Say(" + s + ")"); }
    static void Describe(engine::Fields<Hero>& f) {
        f.Public("stride", &Hero::stride)
            .Method("Footstep", &Hero::Footstep)
            .Method("Landed", &Hero::Landed)
            .Method("Say", &Hero::Say);
    }
};

class AnimScene : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = engine::Assets::Root();
        // Taken from this header's own path, not from the working directory.
        engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures").string());
        engine::AnimationAssets::Clear();
        root = &world.CreateObject("hero");
        body = &world.CreateObject("body", root);
        fx = &world.CreateObject("fx", body);
        hero = &root->AddComponent<Hero>();
        sprite = &body->AddComponent<SpriteRenderer>();
    }
    void TearDown() override {
        engine::Assets::SetRoot(savedRoot_);
        engine::AnimationAssets::Clear();
    }

    engine::Animator& AddAnimator(const std::string& controller) {
        auto& a = root->AddComponent<engine::Animator>();
        a.SetController(controller);
        return a;
    }
    // The default step of 1/8 s is exact in binary, so sums stay exact: eight frames make 1 s.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    // Declared before the world, so it is built first and destroyed last and catches lines logged
    // in between.
    engine::LogCapture log;
    engine::World world;
    engine::Object* root = nullptr;
    engine::Object* body = nullptr;
    engine::Object* fx = nullptr;
    Hero* hero = nullptr;
    SpriteRenderer* sprite = nullptr;

private:
    std::string savedRoot_;
};

} // namespace animtest
