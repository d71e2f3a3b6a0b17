/*
 * Builds and tears down the headless world that a game test runs in. The constructor points the
 * process-wide data folder, analytics and audio settings at test versions before game::Boot runs,
 * then captures analytics events and started sounds through callbacks that hold this object. The
 * stepping helpers advance the world by hand, and each step feeds those captures. The destructor
 * takes the callbacks off and closes the save store before it deletes the folder.
 */
#include "TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "game/Game.h"
#include "game/save/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {
namespace {
std::string MakeTempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // of our own.
    std::string pattern = (std::filesystem::temp_directory_path() / "brimble-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
} // namespace

TestWorld::TestWorld() : dataDir_(MakeTempDir()) {
    game::Data::Close(); // the save store opens again in this world's data folder
    engine::DataDirectory::SetOverride(dataDir_);
    engine::Analytics::SetFileOutput(false);
    // Chosen before the first request for the audio system below, so that the system starts on
    // this backend.
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);
    feed_ = std::make_unique<engine::ScriptedInputFeed>(world_.GetService<engine::InputSystem>());
    world_.GetService<engine::AudioSystem>();
    analyticsListener_ = engine::Analytics::AddListener([this](const engine::AnalyticsEvent& e) {
        engine::Value v = engine::Value::Members{};
        v.Set("event", std::string(e.name));
        for (auto& [k, field] : e.fields) v.Set(k, field);
        analytics_.push_back(std::move(v));
    });
    soundHook_ = world_.AddHook(engine::Phase::AfterLateUpdate, [this] { RecordSounds(); });
    game::Boot(world_);
}

TestWorld::~TestWorld() {
    // The listener and the hook both capture this, so they go before the vectors they fill are
    // destroyed.
    engine::Analytics::RemoveListener(analyticsListener_);
    world_.RemoveHook(soundHook_);
    game::Data::Close();
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
    engine::DataDirectory::SetOverride({});
}

engine::InputSystem& TestWorld::inputSystem() {
    return world_.GetService<engine::InputSystem>();
}
engine::AudioSystem& TestWorld::audio() {
    return world_.GetService<engine::AudioSystem>();
}

void TestWorld::RecordSounds() {
    for (auto& s : audio().StartedThisFrame()) sounds_.push_back(s.clip);
}

void TestWorld::AddScene(std::string_view json) {
    engine::SceneBuilder builder(world_, engine::FileKind::Scene, "inline");
    bool ok = builder.Parse(json);
    while (ok && !builder.built()) ok = builder.Build(1000);
    ok = ok && builder.Finish();
    // ASSERT_TRUE leaves only this function, so nothing is committed after a failure, but the
    // calling test carries on.
    ASSERT_TRUE(ok) << builder.error();
    for (engine::Object* root : builder.TakeRoots()) world_.Commit(*root);
}

void TestWorld::LoadScene(std::string_view name) {
    world_.GetService<engine::SceneManager>().Load(name);
    world_.SwitchScenesNow();
}

void TestWorld::LoadScene(int buildIndex) {
    world_.GetService<engine::SceneManager>().Load(buildIndex);
    world_.SwitchScenesNow();
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Step(1.0f / 60.0f);
}

void TestWorld::Seconds(float seconds) {
    // The small tolerance keeps a sum of 1/60 s steps that lands a hair short from costing an
    // extra frame. Unscaled time is used so that a paused or slowed game still reaches the end.
    float end = world_.clock().unscaledTime + seconds - 1e-6f;
    while (world_.clock().unscaledTime < end) world_.Step(1.0f / 60.0f);
}

void TestWorld::FixedSteps(int count) {
    for (int i = 0; i < count; ++i) world_.Step(world_.clock().fixedDeltaTime);
}

} // namespace testing_support
