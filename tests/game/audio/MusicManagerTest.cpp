/*
 * Checks how the music player drives two audio channels, one for music and one for an effect
 * track, and when it restarts, keeps or silences them. The Music fixture opens the world and its
 * save store first and then fetches the player, because the player reads its stored switch when it
 * is made. MusicWorld leaves the player unmade, so a test can build one by hand with a channel
 * short. A typical test calls the player, lets world time pass and compares both channels through
 * ExpectChannel, where a time close to zero is the evidence of a restart.
 */
#include "game/audio/MusicManager.h"

#include "AudioFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Toggler.h"

#include <string>

using audio_test::Clip;
using game::MusicManager;

namespace {

using MusicWorld = audio_test::AudioWorld; // no music player made yet

struct Music : audio_test::AudioWorld {
    MusicManager* mm = nullptr;
    void SetUp() override {
        AudioWorld::SetUp();
        mm = MusicManager::inst();
        ASSERT_NE(mm, nullptr);
        // A fatal check here keeps the test body from running, so M() and E() can dereference the
        // channels without testing them.
        ASSERT_TRUE(mm->sourceMusic && mm->sourceEffect);
    }
    engine::AudioSource& M() { return *mm->sourceMusic; }
    engine::AudioSource& E() { return *mm->sourceEffect; }
};

// Clip name, whether it plays, and whether it is still near its start (restarted).
void ExpectChannel(engine::AudioSource& c, const std::string& clip, bool playing, bool nearStart = false) {
    EXPECT_EQ(c.clip.name, clip);
    EXPECT_EQ(c.isPlaying(), playing);
    // With nearStart left false the time is not looked at; it does not mean that the clip must be
    // far along.
    if (nearStart) {
        EXPECT_LT(c.time(), 0.1f);
    }
}

} // namespace

TEST_F(Music, TakesTheFirstTwoChannelsInHierarchyOrder) {
    EXPECT_EQ(M().gameObject().name, "Music");
    EXPECT_EQ(E().gameObject().name, "Effect");
    EXPECT_TRUE(mm->GetMusicEnabled());
}

TEST_F(Music, SameMusicPlaysOnWhileTheEffectIsReplacedAndNewMusicRestartsBoth) {
    mm->Play(Clip("music/level1"), Clip("music/slowmo"));
    // One second of play gives the music a position that a restart would lose: it would read about
    // 0 instead of more than 0.9.
    t.Seconds(1.0f);
    mm->Play(Clip("music/level1"), Clip("sfx/bulletTime"));
    EXPECT_GT(M().time(), 0.9f); // undisturbed
    ExpectChannel(E(), "sfx/bulletTime", true, true);

    t.Seconds(0.5f);
    float effectTime = E().time();
    mm->Play(Clip("music/level1"), Clip("sfx/bulletTime")); // changes nothing
    // No world time passes between the two readings, so even a restart of the effect alone would
    // show as a drop from about 0.5 to 0.
    EXPECT_FLOAT_EQ(E().time(), effectTime);

    // The effect clip is the same as before, yet it restarts too: new music starts the pair
    // together.
    mm->Play(Clip("music/mainMenu"), Clip("sfx/bulletTime"));
    ExpectChannel(M(), "music/mainMenu", true, true);
    ExpectChannel(E(), "sfx/bulletTime", true, true);

    mm->Play(Clip("music/level1"), engine::AudioClipAsset()); // new music without an effect
    ExpectChannel(M(), "music/level1", true, true);
    ExpectChannel(E(), "", false);
}

TEST_F(Music, EmptyMusicStopsBothTracks) {
    mm->Play(Clip("music/level1"), Clip("music/slowmo"));
    // The effect clip passed here is valid but goes unused, since an effect does not play without
    // music.
    mm->Play(engine::AudioClipAsset(), Clip("music/slowmo"));
    ExpectChannel(M(), "", false);
    ExpectChannel(E(), "", false);
}

TEST_F(Music, WithMusicOffPlayIsSilentUntilSwitchedOn) {
    mm->Play(Clip("music/level1"), Clip("music/slowmo"));
    t.Seconds(1.0f);
    mm->SetMusicEnabled(false);
    // Switching off silences the channel but leaves its clip in place, which is what switching on
    // starts from later.
    ExpectChannel(M(), "music/level1", false);

    // While off, Play still stores the new clips in the channels, so the switch at the end starts
    // mainMenu and not level1.
    mm->Play(Clip("music/mainMenu"), Clip("music/slowmo"));
    ExpectChannel(M(), "music/mainMenu", false);
    ExpectChannel(E(), "music/slowmo", false);

    mm->SetMusicEnabled(true);
    ExpectChannel(M(), "music/mainMenu", true, true);
    ExpectChannel(E(), "music/slowmo", true, true);
}

TEST_F(Music, ASceneLoadStopsTheMusicAndTheNextSceneRestartsItsClip) {
    mm->Play(Clip("music/level1"), Clip("music/slowmo"));
    t.Seconds(1.0f);
    t.world().BroadcastSceneLoaded(1);
    ExpectChannel(M(), "", false);
    ExpectChannel(E(), "", false);

    t.AddScene(R"({"objects": [{"name": "Music", "components": [
        {"type": "PlayMusic", "fields": {"music": "music/level1", "effect": null}}]}]})");
    // The scene's PlayMusic component gets its turn within this frame; its null effect arrives as
    // an empty clip.
    t.Frames(1);
    ExpectChannel(M(), "music/level1", true, true);
    ExpectChannel(E(), "", false);
}

TEST_F(Music, ThePlayersFollowTheirStoredSwitchesThroughTheToggles) {
    struct Case {
        const char* name;
        game::Toggler::ToggleType type;
        bool stored;
    };
    const Case cases[] = {{"music off", game::Toggler::ToggleType::MUSIC, false},
                          {"music on", game::Toggler::ToggleType::MUSIC, true},
                          {"sounds off", game::Toggler::ToggleType::SOUND, false},
                          {"sounds on", game::Toggler::ToggleType::SOUND, true}};
    game::SoundManager* sm = game::SoundManager::inst();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sound = c.type == game::Toggler::ToggleType::SOUND;
        (sound ? game::Data::SetSoundsOnOff : game::Data::SetMusicOnOff)(c.stored);
        engine::Object& sw = t.world().CreateObject("switch");
        engine::Object& on = t.world().CreateObject("on", &sw);
        engine::Object& off = t.world().CreateObject("off", &sw);
        auto& toggle = sw.AddComponent<engine::Toggle>();
        // The toggle starts at the opposite of the stored value, so it can match below only if the
        // toggler has set it.
        toggle.isOn = !c.stored;
        auto& toggler = sw.AddComponent<game::Toggler>();
        toggler.myType = c.type;
        toggler.on = &on;
        toggler.off = &off;
        t.Frames(1);

        // Reads the player's live field, not the store, so the checks show that the stored choice
        // has reached the player.
        auto enabled = [&] { return sound ? sm->soundsEnabled : mm->musicEnabled; };
        EXPECT_EQ(toggler.state, c.stored);
        EXPECT_EQ(enabled(), c.stored);
        EXPECT_EQ(toggle.isOn, c.stored);
        EXPECT_EQ(on.activeSelf(), c.stored);
        EXPECT_EQ(off.activeSelf(), !c.stored);

        // flipping the switch stores the choice and switches the player
        toggler.UpdateState(!c.stored);
        EXPECT_EQ(sound ? game::Data::GetSoundsOnOff() : game::Data::GetMusicOnOff(), !c.stored);
        EXPECT_EQ(enabled(), !c.stored);
        EXPECT_EQ(on.activeSelf(), !c.stored);
        // Takes the switch and its two children away at once, so that the next case starts without
        // this toggler.
        t.world().DestroyImmediate(sw);
    }
}

// A music template short of a channel is named in the log, and the player works with what it has
// instead of failing on the missing effect track.
TEST_F(MusicWorld, AMusicPlayerWithOneChannelSaysSoAndPlaysTheMusicAlone) {
    engine::Object& player = t.world().CreateObject("BrokenMusic");
    engine::Object& channel = t.world().CreateObject("Music", &player);
    // The channel has to be there before the MusicManager is added, because the count of channels
    // is taken during AddComponent: the log is checked right after it.
    channel.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& mm = player.AddComponent<MusicManager>();
    EXPECT_EQ(t.log().Count("object \"BrokenMusic\" needs two AudioSources (music, effect), has 1"), 1);
    ASSERT_TRUE(mm.sourceMusic);
    EXPECT_FALSE(mm.sourceEffect);

    mm.Play(Clip("music/level1"), Clip("music/slowmo"));
    ExpectChannel(*mm.sourceMusic, "music/level1", true, true);
    // The same music with another effect takes the path that would touch just the effect channel,
    // here a missing one.
    mm.Play(Clip("music/level1"), Clip("sfx/bulletTime"));
    game::GlobalSettings::inst()->SetSpeed(0.33f);
    EXPECT_FLOAT_EQ(mm.sourceMusic->pitch, 0.33f);
    // These calls have no check of their own: the test is that they run through without an effect
    // channel.
    mm.SetMusicEnabled(false);
    mm.SetMusicEnabled(true);
    mm.StopMusic();
    ExpectChannel(*mm.sourceMusic, "", false);
}
