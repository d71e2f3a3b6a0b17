/*
 * Checks the sound player's pool of channels: which sounds get a channel, which channel they get,
 * and how the switch and the world speed act on them. The static Play takes a source object and
 * drops sounds too far from the main camera, while _Play goes straight to the pool, so tests of
 * the pool itself use _Play to keep distance out of the picture. The SoundPool fixture makes the
 * player before each test, after the save store is open. Tests that need the player not to exist
 * yet must therefore destroy it or use a bare world.
 */
#include "game/audio/SoundManager.h"

#include "AudioFixture.h"
#include "engine/core/Object.h"
#include "game/audio/MusicManager.h"
#include "game/core/Singleton.h"

#include <string>
#include <vector>

using audio_test::Clip;
using game::SoundManager;

namespace {

struct SoundPool : audio_test::AudioWorld {
    SoundManager* sm = nullptr;
    void SetUp() override {
        AudioWorld::SetUp();
        sm = SoundManager::inst();
        ASSERT_NE(sm, nullptr);
    }
    engine::AudioSource& Channel(int i) { return *sm->sources[size_t(i)]; }
    // Counts the busy channels by adding up the isPlaying results, each true adding 1.
    int Playing() {
        int n = 0;
        for (int i = 0; i < SoundManager::SOUND_ARRAY_SIZE; ++i) n += Channel(i).isPlaying();
        return n;
    }
    // Looks at root objects only and returns null if the name is absent, which the duplicate test
    // uses to see that an object is gone.
    engine::Object* Root(std::string_view name) {
        for (engine::Object* r : t.world().roots())
            if (r->name == name) return r;
        return nullptr;
    }
    // Takes the whole pool, provided no channel is busy before the call and no time passes in
    // which a clip could end.
    void Fill() {
        for (int i = 0; i < SoundManager::SOUND_ARRAY_SIZE; ++i) sm->_Play(Clip("sfx/die"));
    }
};

} // namespace

TEST_F(SoundPool, TenChannelsOnItsOwnObject) {
    EXPECT_EQ(sm->gameObject().name, "SoundManager");
    for (int i = 0; i < SoundManager::SOUND_ARRAY_SIZE; ++i) {
        ASSERT_TRUE(sm->sources[size_t(i)]) << i;
        EXPECT_EQ(&sm->sources[size_t(i)]->gameObject(), &sm->gameObject());
        EXPECT_FALSE(Channel(i).isPlaying());
    }
}

TEST_F(SoundPool, OnlySoundsWithinSevenUnitsOfTheCameraPlay) {
    struct Case {
        const char* name;
        engine::Vec3 offset; // from the camera
        bool plays;
    };
    // The limit is measured in x and y and includes 7.0 itself. In the first case the full
    // distance would be the root of 49 + 225, about 16.6, so it plays only because z is left out.
    const Case cases[] = {
        {"7.0 to the right, z ignored", {7.0f, 0, 15}, true},
        {"7.01 to the right", {7.01f, 0, 0}, false},
        {"7.0 below", {0, -7.0f, 0}, true},
        {"7.01 above", {0, 7.01f, 0}, false},
        {"on the camera", {0, 0, 10}, true},
    };
    engine::Object& source = t.world().CreateObject("source");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The base position repeats the camera position of the fixture's scene; if one changes,
        // the other must follow.
        source.transform().SetPosition(engine::Vec3{1, 2, -10} + c.offset);
        SoundManager::Play(Clip("sfx/jump"), source, 0.4f);
        EXPECT_EQ(Playing(), c.plays ? 1 : 0);
        if (c.plays) {
            EXPECT_FLOAT_EQ(Channel(0).volume, 0.4f); // no fading with distance
            EXPECT_EQ(Channel(0).clip.name, "sfx/jump");
        }
        // Empties the pool for the next case, so that the count stays 0 or 1 and channel 0 is
        // again the one taken.
        Channel(0).Stop();
    }
}

// Uses a bare world, because the SetUp of SoundPool would already have made the player.
TEST(SoundPoolFar, AFarSoundDoesNotMakeThePlayer) {
    testing_support::TestWorld t;
    t.AddScene(
        R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    engine::Object& source = t.world().CreateObject("far");
    source.transform().SetPosition({50, 0, 0});
    SoundManager::Play(Clip("sfx/jump"), source);
    // Current() looks without making the player, whereas inst() would create the very object whose
    // absence is checked.
    EXPECT_EQ(game::Singleton<SoundManager>::Current(), nullptr);
}

// A scene without a main camera has nothing to be far from: its sounds play rather than fail.
TEST_F(SoundPool, WithoutAMainCameraEverySoundPlays) {
    // The camera object stays in the world but is no longer found by its tag.
    t.world().FindWithTag("MainCamera")->tag = "Untagged";
    engine::Object& source = t.world().CreateObject("far");
    source.transform().SetPosition({500, -300, 0});
    SoundManager::Play(Clip("sfx/jump"), source, 0.5f);
    EXPECT_EQ(Playing(), 1);
    EXPECT_FLOAT_EQ(Channel(0).volume, 0.5f);
}

TEST_F(SoundPool, AFullPoolDropsTheNewSoundAndTheFirstFreeChannelIsTaken) {
    Fill();
    EXPECT_EQ(Playing(), 10);
    EXPECT_FALSE(sm->FindFirstFreeAudioSource());
    sm->_Play(Clip("sfx/coin"));
    // The dropped coin sound must not have replaced the clip of a busy channel.
    for (int i = 0; i < SoundManager::SOUND_ARRAY_SIZE; ++i) EXPECT_EQ(Channel(i).clip.name, "sfx/die") << i;

    // channels 3 and 7 fall silent: the lowest is taken, the other stays free
    Channel(7).Stop();
    // Channel 7 was stopped first, so taking 3 shows that the index decides and not the order in
    // which channels fell silent.
    Channel(3).Stop();
    EXPECT_EQ(sm->FindFirstFreeAudioSource(), 3);
    sm->_Play(Clip("sfx/coin"), 0.6f);
    EXPECT_EQ(Channel(3).clip.name, "sfx/coin");
    EXPECT_TRUE(Channel(3).isPlaying());
    EXPECT_FLOAT_EQ(Channel(3).volume, 0.6f);
    EXPECT_EQ(sm->FindFirstFreeAudioSource(), 7);

    // an empty clip takes no channel
    sm->_Play(engine::AudioClipAsset());
    EXPECT_EQ(sm->FindFirstFreeAudioSource(), 7);
}

TEST_F(SoundPool, SwitchingOffStopsEverythingAndSwitchingOnResumesNothing) {
    Fill();
    sm->SetSoundsEnabled(false);
    EXPECT_EQ(Playing(), 0);
    // On this player GetMusicEnabled answers for the sounds switch.
    EXPECT_FALSE(sm->GetMusicEnabled());
    sm->_Play(Clip("sfx/jump"));
    EXPECT_EQ(Playing(), 0);

    sm->SetSoundsEnabled(true);
    EXPECT_EQ(Playing(), 0);
    sm->_Play(Clip("sfx/jump"));
    EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundPool, TheStoredSwitchesAreReadWhenThePlayersAreMade) {
    // The fixture's player was made with the switches on, so it has to go before inst() can make
    // one that reads the new values. The music player does not exist yet at this point.
    t.world().DestroyImmediate(sm->gameObject());
    game::Data::SetSoundsOnOff(false);
    game::Data::SetMusicOnOff(false);
    EXPECT_FALSE(SoundManager::inst()->soundsEnabled);
    EXPECT_FALSE(game::MusicManager::inst()->musicEnabled);
}

TEST_F(SoundPool, WorldSpeedIsThePitchOfEverySoundAndMusicChannel) {
    game::MusicManager* mm = game::MusicManager::inst();
    mm->Play(Clip("music/level1"), Clip("music/slowmo"));
    sm->_Play(Clip("sfx/die"));

    game::GlobalSettings::inst()->SetSpeed(0.33f);
    for (int i = 0; i < SoundManager::SOUND_ARRAY_SIZE; ++i) EXPECT_FLOAT_EQ(Channel(i).pitch, 0.33f) << i;
    EXPECT_FLOAT_EQ(mm->sourceMusic->pitch, 0.33f);
    EXPECT_FLOAT_EQ(mm->sourceEffect->pitch, 0.33f);
    // Channel 0 is still busy, so this sound lands in channel 1 and must start at the speed set
    // before it was played.
    sm->_Play(Clip("sfx/jump"));
    EXPECT_FLOAT_EQ(Channel(1).pitch, 0.33f);
    t.Frames(1);
    // No frame has run since the first Play, so the four starts are reported together, in order of
    // starting; index 3 is the jump sound.
    ASSERT_EQ(t.audio().StartedThisFrame().size(), 4u); // music, effect, two sounds
    EXPECT_FLOAT_EQ(t.audio().StartedThisFrame()[3].pitch, 0.33f);

    // music that is off keeps the pitch it had; the next change after switching on catches up
    mm->SetMusicEnabled(false);
    game::GlobalSettings::inst()->SetSpeed(0.5f);
    // The music pitch goes 0.33, still 0.33 at speed 0.5 while off, then 1.0 at the next speed
    // change after switching on.
    EXPECT_FLOAT_EQ(mm->sourceMusic->pitch, 0.33f);
    EXPECT_FLOAT_EQ(Channel(0).pitch, 0.5f);
    mm->SetMusicEnabled(true);
    game::GlobalSettings::inst()->SetSpeed(1.0f);
    EXPECT_FLOAT_EQ(mm->sourceMusic->pitch, 1.0f);
}

TEST_F(SoundPool, ASecondPlayerPlacedInASceneGoesAtOnceAndTheFirstPlaysOn) {
    game::MusicManager* mm = game::MusicManager::inst();
    mm->Play(Clip("music/level1"), engine::AudioClipAsset());
    sm->_Play(Clip("sfx/die"));
    for (const char* name : {"SoundManager", "MusicManager"}) {
        SCOPED_TRACE(name);
        t.AddScene(std::string(R"({"objects": [{"template": ")") + name + R"(", "name": "Second"}]})");
        engine::Object* second = Root("Second");
        ASSERT_NE(second, nullptr);
        // The duplicate is inactive at once but is removed only during the next frame, so it can
        // still be found here.
        EXPECT_FALSE(second->activeSelf());
        t.Frames(1);
        EXPECT_EQ(Root("Second"), nullptr);
    }
    EXPECT_EQ(SoundManager::inst(), sm);
    EXPECT_EQ(game::MusicManager::inst(), mm);
    EXPECT_TRUE(Channel(0).isPlaying());
    EXPECT_TRUE(mm->sourceMusic->isPlaying());
}
