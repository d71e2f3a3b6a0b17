#pragma once
// The test world: a headless World over a temporary data directory, with scripted input, the
// simulated audio backend, and captures of log lines, analytics events and started sounds. Scenes
// come from inline JSON or code; frames and fixed steps are stepped by hand.
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ScriptedInputFeed;
class InputSystem;
class AudioSystem;
} // namespace engine

namespace testing_support {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    engine::World& world() { return world_; }
    engine::ScriptedInputFeed& input() { return *feed_; }
    engine::InputSystem& inputSystem();
    engine::AudioSystem& audio();
    const engine::LogCapture& log() const { return log_; }
    const std::string& dataDir() const { return dataDir_; }

    // Builds the objects of an inline scene file (docs/scene-format.md) into the live scene;
    // fails the test with the reader's error when the text is refused.
    void AddScene(std::string_view json);
    // Loads a scene of the build list or by name, now.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);

    // Frames of 1/60 s.
    void Frames(int count = 1);
    // Frames until at least `seconds` of unscaled time have passed.
    void Seconds(float seconds);
    // Fixed steps: frames of exactly one fixed step (0.02 s).
    void FixedSteps(int count = 1);

    // Analytics events so far: {"event": NAME, …fields}.
    const std::vector<engine::Value>& analytics() const { return analytics_; }
    // Clip names of every sound started so far, in order.
    const std::vector<std::string>& sounds() const { return sounds_; }

private:
    void RecordSounds();

    std::string dataDir_;
    engine::World world_;
    engine::LogCapture log_;
    std::unique_ptr<engine::ScriptedInputFeed> feed_;
    std::vector<engine::Value> analytics_;
    std::vector<std::string> sounds_;
    int analyticsListener_ = 0;
    int soundHook_ = 0;
};

} // namespace testing_support
