/*
 * Tests how clips are found, decoded, cached and played, using WAV files written to a temporary
 * folder. The fixture points the asset roots at that folder and empties the clip cache around each
 * test, so names are loaded afresh. Short clips keep their samples in memory, while long ones are
 * streamed during playback. One test plays on the device backend against the wall clock; the other
 * playback tests step the world by fixed frames. A clip that fails to load remains a usable,
 * silent object with one logged error.
 */
#include "WavBytes.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;
using namespace audiotest;

namespace {

// OpenAL Soft's silent output driver, which plays in real time without sound hardware.
const int g_nullDriver = setenv("ALSOFT_DRIVERS", "null", 0);

// An assets folder of its own with audio/sfx/beep.wav (0.5 s), a broken audio/sfx/bad.wav, a song
// long enough to be streamed, audio/music/song.wav (9 s), and one cut short, audio/music/cut.wav.
class ClipFiles : public testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so different tests running side by side do not
        // overwrite each other's files.
        root_ =
            std::filesystem::temp_directory_path() /
            ("brimble_audio_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_ / "audio/sfx");
        // 4000 mono samples at 8000 Hz last 0.5 s.
        Write("audio/sfx/beep.wav", Wav16(1, 8000, std::vector<int16_t>(4000, 100)));
        Write("audio/sfx/bad.wav", "RIFF");
        std::filesystem::create_directories(root_ / "audio/music");
        // 18000 samples in 2 channels are 9000 frames, 9 s at 1000 Hz. The LIST chunk stands
        // before the format, so the reader has to step over a chunk it does not need.
        std::string song = Riff(Chunk("LIST", "made by hand") + Chunk("fmt ", Fmt(2, 1000, 16)) +
                                Chunk("data", Samples16(std::vector<int16_t>(18000, 7))));
        Write("audio/music/song.wav", song);
        // The samples alone take 36000 bytes, so the first 9000 bytes keep a header that promises
        // more than the file holds.
        Write("audio/music/cut.wav", song.substr(0, 9000));
        oldRoot_ = Assets::Root();
        oldGenerated_ = Assets::GeneratedRoot();
        Assets::SetRoot(root_.string());
        // A folder that the fixture does not create, so nothing generated can answer for a missing
        // name.
        Assets::SetGeneratedRoot((root_ / "none").string());
        AudioClipCache::Clear();
    }
    void TearDown() override {
        // The cache is emptied before the folder its clips came from is deleted.
        AudioClipCache::Clear();
        Assets::SetRoot(oldRoot_);
        Assets::SetGeneratedRoot(oldGenerated_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a later step reads them.
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
    std::string oldRoot_, oldGenerated_;
};

} // namespace

TEST_F(ClipFiles, LoadsByAssetNameOnceAndCaches) {
    const AudioClip* clip = AudioClipCache::Get("sfx/beep");
    ASSERT_TRUE(clip->loaded());
    EXPECT_EQ(clip->name(), "sfx/beep");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->frequency(), 8000);
    // The same pointer, not merely an equal clip.
    EXPECT_EQ(AudioClipCache::Get("sfx/beep"), clip);
}

TEST_F(ClipFiles, MissingOrBrokenClipIsReportedOnceAndIsSilent) {
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"sfx/jmup", "no file audio/sfx/jmup.wav"}, Case{"sfx/bad", "bad.wav: not a WAVE file"},
          Case{"music/cut", "cut.wav: file is truncated"}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const AudioClip* first = AudioClipCache::Get(c.name);
        const AudioClip* again = AudioClipCache::Get(c.name);
        EXPECT_EQ(first, again);
        EXPECT_FALSE(first->loaded());
        EXPECT_EQ(first->length(), 0.0f);
        // One line for two requests: the failure is cached as well. This check ends the test if it
        // fails, because the next ones index the line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
        EXPECT_NE(log.lines()[0].text.find(std::string("\"") + c.name + "\""), std::string::npos);
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
    }
}

TEST_F(ClipFiles, LongClipIsStreamedAndPlaysHeadlessByItsLength) {
    const AudioClip* song = AudioClipCache::Get("music/song");
    ASSERT_TRUE(song->loaded());
    EXPECT_TRUE(song->streamed());
    EXPECT_TRUE(song->samples().empty()) << "nothing decoded at load";
    EXPECT_EQ(song->channels(), 2);
    EXPECT_EQ(song->frameCount(), 9000u);
    EXPECT_FLOAT_EQ(song->length(), 9.0f);
    const AudioClip* beep = AudioClipCache::Get("sfx/beep");
    EXPECT_FALSE(beep->streamed());
    EXPECT_EQ(beep->samples().size(), 4000u);

    World world;
    auto& source = world.CreateObject("Music").AddComponent<AudioSource>();
    source.clip = AudioClipAsset("music/song");
    source.loop = true;
    source.pitch = 2;
    source.Play();
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60); // 5 s at double speed: once round and on
    EXPECT_TRUE(source.isPlaying());
    // Pitch 2 makes 5 s cover 10 s of song; less one 9 s round, that leaves 1 s.
    EXPECT_NEAR(source.time(), 1.0f, 0.05f);
}

// The device plays a quarter-second block of the song in 25 ms at pitch 10, so its four buffers are
// played and refilled many times over, and the 9 s song goes round in under a second.
TEST_F(ClipFiles, StreamedClipLoopsAndEndsOnTheDevice) {
    (void)g_nullDriver;
    World world;
    auto& audio = world.GetService<AudioSystem>();
    audio.UseBackend(AudioBackendKind::Device);
    ASSERT_EQ(audio.backend(), AudioBackendKind::Device);
    auto& looping = world.CreateObject("Music").AddComponent<AudioSource>();
    auto& once = world.CreateObject("Jingle").AddComponent<AudioSource>();
    for (AudioSource* s : {&looping, &once}) {
        s->clip = AudioClipAsset("music/song");
        s->pitch = 10;
    }
    looping.loop = true;
    looping.Play();
    once.Play();
    bool wrapped = false, loopStopped = false;
    float last = 0;
    auto start = std::chrono::steady_clock::now();
    // The device runs in real time, so the loop sleeps between steps; the 5 s bound ends it if the
    // song never does.
    while (once.isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.Step(1.0f / 60);
        // The position normally grows; a drop of more than 4 s, such as from 8.9 to 0.1, marks the
        // jump back to the start.
        wrapped |= looping.time() < last - 4;
        last = looping.time();
        loopStopped |= !looping.isPlaying();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(once.isPlaying()) << "the song that does not loop ends";
    // 9 s at pitch 10 take about 0.9 s; 0.7 leaves room for timing.
    EXPECT_GT(seconds, 0.7) << "and not before it was played through";
    EXPECT_FALSE(loopStopped);
    // At most 30 waits of 10 ms, about 0.3 s more.
    for (int i = 0; i < 30 && !wrapped; ++i) { // it started with the other one: it wraps about now
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world.Step(1.0f / 60);
        wrapped |= looping.time() < last - 4;
        last = looping.time();
    }
    EXPECT_TRUE(wrapped) << "the looping song went round";
    EXPECT_TRUE(looping.isPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    audio.UseBackend(AudioBackendKind::Simulated);
}

TEST_F(ClipFiles, ClipFieldIsWrittenAndReadByName) {
    World world;
    auto& source = world.CreateObject("Player").AddComponent<AudioSource>();
    std::string error;
    ASSERT_TRUE(SetField(source, "clip", Value("sfx/beep"), error)) << error;
    ASSERT_NE(source.clip.clip, nullptr) << "loaded when the field is read, not at first play";
    EXPECT_FLOAT_EQ(source.clip.clip->length(), 0.5f);
    Value written;
    ASSERT_TRUE(GetField(source, "clip", written, error));
    EXPECT_EQ(written, Value("sfx/beep"));

    // A null value clears the field and reads back as null, not as an empty name.
    ASSERT_TRUE(SetField(source, "clip", Value(), error));
    EXPECT_FALSE(source.clip);
    ASSERT_TRUE(GetField(source, "clip", written, error));
    EXPECT_TRUE(written.IsNull());

    EXPECT_FALSE(SetField(source, "clip", Value(3), error));
    EXPECT_NE(error.find("expected an audio clip name"), std::string::npos) << error;
}

TEST_F(ClipFiles, MissingClipInAFieldPlaysAsSilence) {
    World world;
    LogCapture log;
    auto& source = world.CreateObject("Player").AddComponent<AudioSource>();
    std::string error;
    ASSERT_TRUE(SetField(source, "clip", Value("sfx/nothing"), error)) << "a typo never fails the scene";
    source.Play();
    auto& audio = world.GetService<AudioSystem>();
    ASSERT_EQ(audio.StartedThisFrame().size(), 1u) << "still traced, so the typo shows";
    EXPECT_EQ(audio.StartedThisFrame()[0].clip, "sfx/nothing");
    // One step is enough to end it, since a clip that failed to load has length 0.
    world.Step(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count("sfx/nothing"), 1);
}
