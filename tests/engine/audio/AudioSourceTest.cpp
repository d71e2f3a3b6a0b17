/*
 * Tests starting, timing, pausing and stopping of audio sources, mostly against a simulated
 * backend that moves positions by the stepped frame time. Clips are silent sample blocks put into
 * the cache under test names, so no files are needed. A playing source holds a voice of the audio
 * system until it ends or is destroyed, and the system lists the sounds started in the current
 * frame. Two tests outside the fixture ask for the device backend, one by a device name that
 * cannot be opened and one for real playback.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

// OpenAL Soft's silent output driver, so the device backend can run without sound hardware; read
// when the library first starts, hence before main.
const int g_nullDriver = setenv("ALSOFT_DRIVERS", "null", 0);

constexpr float kFrame = 1.0f / 60;

// A clip made in code: `seconds` long at 8 kHz.
AudioClipAsset MakeClip(const std::string& name, float seconds) {
    PcmData pcm;
    pcm.sampleRate = 8000;
    // Rounded, not cut, so that a product a hair below a whole number does not lose a sample; 0.5
    // s gives 4000.
    pcm.samples.assign(size_t(std::lround(seconds * 8000)), 0);
    AudioClipCache::Add(name, std::move(pcm));
    return AudioClipAsset(name);
}

struct SimulatedAudio : testing::Test {
    void SetUp() override {
        // Chosen before the system is first asked for, so the fixture's world needs no sound
        // device.
        AudioSystem::SetDefaultBackend(AudioBackendKind::Simulated);
        audio = &world.GetService<AudioSystem>();
    }
    void TearDown() override { AudioClipCache::Clear(); }

    // The clip is named after the object, as in test/Coin, which the trace checks rely on.
    // playOnAwake is off, so playback begins with the test's own call to Play.
    AudioSource& Source(const char* object, float clipSeconds) {
        Object& o = world.CreateObject(object);
        auto& s = o.AddComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = MakeClip(std::string("test/") + object, clipSeconds);
        return s;
    }
    // Frames stepped until the source stops, at most `limit`.
    int FramesUntilSilent(AudioSource& s, int limit = 2000) {
        // A source that never ends returns the limit rather than hanging the test; one already
        // silent gives 0.
        int frames = 0;
        while (s.isPlaying() && frames < limit) {
            world.Step(kFrame);
            ++frames;
        }
        return frames;
    }

    World world;
    AudioSystem* audio = nullptr;
};

// Plays its source during Update of the frame it is told to.
struct PlayOnFrame : Behaviour {
    AudioSource* source = nullptr;
    int frame = -1;
    void Update() override {
        if (Time::frameCount() == frame) source->Play();
    }
};

} // namespace

TEST_F(SimulatedAudio, NonLoopingSourceEndsAtTheClipLength) {
    AudioSource& s = Source("a", 1.0f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_NEAR(s.time(), 2 * kFrame, 1e-5);
    // The two frames stepped by hand are added back: 58 + 2 = 60, the 1 s clip.
    EXPECT_EQ(FramesUntilSilent(s) + 2, 60);
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(audio->activeVoices(), 0) << "the voice is free again";
}

TEST_F(SimulatedAudio, PitchStretchesPlaybackAndTimeScaleDoesNot) {
    struct Case {
        float pitch, timeScale, seconds;
    };
    // Pitch divides the length: 1 s at 0.33 lasts about 3.03 s, at 2 only 0.5 s. The last case
    // slows game time to a quarter and still expects 1 s.
    for (Case c : {Case{1, 1, 1}, Case{0.33f, 1, 1 / 0.33f}, Case{2, 1, 0.5f}, Case{1, 0.25f, 1}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " timeScale " << c.timeScale);
        world.clock().timeScale = c.timeScale;
        AudioSource& s = Source("p", 1.0f);
        s.pitch = c.pitch;
        s.Play();
        // The end is seen only at whole frames, hence the margin of one and a half.
        EXPECT_NEAR(FramesUntilSilent(s) * kFrame, c.seconds, 1.5 * kFrame);
    }
}

TEST_F(SimulatedAudio, LoopingSourceWrapsUntilStopped) {
    AudioSource& s = Source("a", 0.5f);
    s.loop = true;
    s.Play();
    for (int i = 0; i < 40; ++i) world.Step(kFrame); // 0.667 s
    EXPECT_TRUE(s.isPlaying());
    // 0.667 s less one 0.5 s round leaves 0.167 s, or 10 frames into the second.
    EXPECT_NEAR(s.time(), 40 * kFrame - 0.5f, 1e-4);
    s.loop = false; // takes effect from the next frame: the current pass plays out
    // The clip is 30 frames long and 10 of this pass are played, so 20 remain.
    EXPECT_NEAR(FramesUntilSilent(s), 20, 1);
}

TEST_F(SimulatedAudio, PlayRestartsStopAndPauseHoldThePosition) {
    AudioSource& s = Source("a", 1.0f);
    s.Play();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    s.Play();
    EXPECT_EQ(s.time(), 0.0f) << "Play restarts from the start";
    EXPECT_EQ(audio->activeVoices(), 1) << "on one voice";

    world.Step(kFrame);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // 100 frames would outlast the 60-frame clip if the position moved.
    for (int i = 0; i < 100; ++i) world.Step(kFrame);
    EXPECT_NEAR(s.time(), kFrame, 1e-5) << "a paused source does not move or end";
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    world.Step(kFrame);
    EXPECT_NEAR(s.time(), 2 * kFrame, 1e-5);

    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
    EXPECT_EQ(s.time(), 0.0f);
    s.UnPause();
    EXPECT_FALSE(s.isPlaying()) << "a stopped source does not resume";
}

TEST_F(SimulatedAudio, SwitchingOffStopsAndPlayOnAwakeStartsOnEnable) {
    Object& o = world.CreateObject("door");
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    // The object is still inactive here, so the clip is in place before activation starts
    // playback.
    s.clip = MakeClip("test/door", 1.0f);
    EXPECT_FALSE(s.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake";
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());

    LogCapture log;
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.Contains("switched off"));

    s.SetEnabled(true);
    world.Destroy(o);
    world.Step(kFrame);
    EXPECT_EQ(audio->activeVoices(), 0) << "a removed source leaves no voice behind";
}

TEST_F(SimulatedAudio, StartedThisFrameListsEachFramesSoundsUntilTheNextFrame) {
    AudioSource& jump = Source("Player", 1.0f);
    jump.volume = 0.5f;
    jump.pitch = 1.5f;
    AudioSource& coin = Source("Coin", 1.0f);
    auto& driver = world.CreateObject("driver").AddComponent<PlayOnFrame>();
    driver.source = &jump;
    // Frame 2 is the second step below, so jump starts inside that step and after coin, which was
    // played ahead of it; the list keeps that order.
    driver.frame = 2;

    world.Step(kFrame);
    coin.Play(); // between frames, as a headless command or a scene load does: listed with the next
    world.Step(kFrame);
    ASSERT_EQ(audio->StartedThisFrame().size(), 2u);
    EXPECT_EQ(audio->StartedThisFrame()[0].clip, "test/Coin");
    const StartedSound& s = audio->StartedThisFrame()[1];
    EXPECT_EQ(s.clip, "test/Player");
    EXPECT_EQ(s.volume, 0.5f);
    EXPECT_EQ(s.pitch, 1.5f);
    EXPECT_EQ(s.object, "Player");
    EXPECT_EQ(ToJson(audio->SoundsTrace()),
              R"([{"clip":"test/Coin","volume":1.0,"pitch":1.0,"object":"Coin"},)"
              R"({"clip":"test/Player","volume":0.5,"pitch":1.5,"object":"Player"}])");
    // A frame with no new sound empties the list, although both clips are still within their
    // length.
    world.Step(kFrame);
    EXPECT_TRUE(audio->StartedThisFrame().empty());
}

TEST_F(SimulatedAudio, ListenerVolumeIsClamped) {
    audio->SetListenerVolume(2);
    EXPECT_EQ(audio->listenerVolume(), 1.0f);
    audio->SetListenerVolume(-1);
    EXPECT_EQ(audio->listenerVolume(), 0.0f);
}

TEST(AudioDevice, MissingDeviceFallsBackToSimulationWithOneLine) {
    World world;
    AudioSystem::SetDefaultBackend(AudioBackendKind::Simulated);
    auto& audio = world.GetService<AudioSystem>();
    LogCapture log;
    // The failed opening must leave the system usable: a source created afterwards plays in
    // simulation.
    audio.UseBackend(AudioBackendKind::Device, "no such device");
    EXPECT_EQ(audio.backend(), AudioBackendKind::Simulated);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("sound is simulated"), std::string::npos);

    auto& s = world.CreateObject("a").AddComponent<AudioSource>();
    s.clip = MakeClip("test/fallback", 0.1f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    AudioClipCache::Clear();
}

TEST(AudioDevice, PlaysThroughPooledSourcesWithClipBuffers) {
    (void)g_nullDriver;
    World world;
    auto& audio = world.GetService<AudioSystem>();
    AudioClipAsset before = MakeClip("test/before", 0.5f);
    audio.UseBackend(AudioBackendKind::Device);
    ASSERT_EQ(audio.backend(), AudioBackendKind::Device);
    AudioClipAsset after = MakeClip("test/after", 0.5f);
    EXPECT_NE(before.clip->deviceBuffer, 0u) << "clips loaded before the device opened get a buffer then";
    EXPECT_NE(after.clip->deviceBuffer, 0u) << "clips loaded later get one at load";

    auto& s = world.CreateObject("a").AddComponent<AudioSource>();
    s.clip = after;
    // Looping, so the 0.5 s clip cannot run out before the checks.
    s.loop = true;
    s.pitch = 0.33f;
    s.Play();
    world.Step(kFrame);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio.StartedThisFrame().size(), 1u) << "the device backend is traced the same way";
    s.Pause();
    EXPECT_TRUE(s.isPaused());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());

    // The clip is read once more after this switch, so the cache is cleared only when that check
    // is done.
    audio.UseBackend(AudioBackendKind::Simulated);
    EXPECT_EQ(after.clip->deviceBuffer, 0u) << "closing the device frees the buffers";
    AudioClipCache::Clear();
}
