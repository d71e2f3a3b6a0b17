#include "WavBytes.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace audiotest;

namespace {

// An assets folder of its own with audio/sfx/beep.wav (0.5 s) and a broken audio/sfx/bad.wav.
class ClipFiles : public testing::Test {
protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() /
            ("brimble_audio_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_ / "audio/sfx");
        Write("audio/sfx/beep.wav", Wav16(1, 8000, std::vector<int16_t>(4000, 100)));
        Write("audio/sfx/bad.wav", "RIFF");
        oldRoot_ = Assets::Root();
        oldGenerated_ = Assets::GeneratedRoot();
        Assets::SetRoot(root_.string());
        Assets::SetGeneratedRoot((root_ / "none").string());
        AudioClipCache::Clear();
    }
    void TearDown() override {
        AudioClipCache::Clear();
        Assets::SetRoot(oldRoot_);
        Assets::SetGeneratedRoot(oldGenerated_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& bytes) {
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
    EXPECT_EQ(AudioClipCache::Get("sfx/beep"), clip);
}

TEST_F(ClipFiles, MissingOrBrokenClipIsReportedOnceAndIsSilent) {
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"sfx/jmup", "no file audio/sfx/jmup.wav"}, Case{"sfx/bad", "bad.wav: not a WAVE file"}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const AudioClip* first = AudioClipCache::Get(c.name);
        const AudioClip* again = AudioClipCache::Get(c.name);
        EXPECT_EQ(first, again);
        EXPECT_FALSE(first->loaded());
        EXPECT_EQ(first->length(), 0.0f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
        EXPECT_NE(log.lines()[0].text.find(std::string("\"") + c.name + "\""), std::string::npos);
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
    }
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
    world.Step(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count("sfx/nothing"), 1);
}
