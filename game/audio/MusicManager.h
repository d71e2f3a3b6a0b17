#pragma once
// MusicManager: the singleton that plays the current scene's music on two channels, the music
// track and an effect track laid over it (the first two AudioSources of its object and children,
// in hierarchy order). Every scene load stops both, so the new scene's PlayMusic starts its clips
// from the beginning; a scene without a PlayMusic is silent. While music is switched off, clips
// are put on the channels without playing and start when music is switched on again.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"

namespace engine {
class AudioSource;
}

namespace game {

class MusicManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> sourceMusic;  // the first channel: the music track
    engine::Ref<engine::AudioSource> sourceEffect; // the second channel: the effect track
    float speed = 1;                               // the world speed applied last: the channels' pitch
    bool musicEnabled = true;                      // from the stored music flag when the object is created

    // The registered instance, made from the template "MusicManager" on first use.
    static MusicManager* inst();

    // Plays a scene's music and effect track; either may be empty. The music goes on undisturbed
    // when it is already on the music channel; an effect never plays without music.
    void Play(const engine::AudioClipAsset& music, const engine::AudioClipAsset& effect);
    // Stops both channels and clears their clips.
    void StopMusic();

    // Off stops both channels, keeping their clips; on starts each channel that has a clip.
    void SetMusicEnabled(bool newState);
    bool GetMusicEnabled() const { return musicEnabled; }

    // Sets speed and the pitch of both channels.
    void UpdateSpeed(float newSpeed);
    // Follows the world speed only while music is on.
    void MusicManager_SpeedChanged(float newValue);

    static void Describe(engine::Fields<MusicManager>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSceneLoaded(int buildIndex) override;

private:
    void ReplaceEffect(const engine::AudioClipAsset& effect);

    engine::SpeedListener speedListener_;
};

} // namespace game
