#pragma once
// SoundManager: the singleton that plays the game's one-shot sounds on a pool of ten channels
// (AudioSources added to its own object when it is created). Sounds made farther than
// SOUND_FULL_DISTANCE from the main camera are dropped, and so are sounds for which no channel is
// free: a playing sound is never cut off. Every channel plays at the world speed as its pitch.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SpeedListener.h"

#include <array>
#include <optional>

namespace engine {
class AudioSource;
class Object;
} // namespace engine

namespace game {

class SoundManager : public engine::Behaviour {
public:
    static constexpr int SOUND_ARRAY_SIZE = 10;
    // Farthest distance (x and y only, world units) from the main camera at which a sound plays.
    static constexpr float SOUND_FULL_DISTANCE = 7.0f;

    std::array<engine::Ref<engine::AudioSource>, SOUND_ARRAY_SIZE> sources; // the channel pool
    float speed = 1;           // the world speed applied last: the pitch of every new sound
    bool soundsEnabled = true; // from the stored sounds flag when the object is created

    // The registered instance, made from the template "SoundManager" on first use.
    static SoundManager* inst();

    // Plays `sound` made by `source` at `volume` (0–1), unless the source is too far from the
    // main camera. A far sound costs one distance test and touches no singleton.
    static void Play(const engine::AudioClipAsset& sound, engine::Object& source, float volume = 1.0f);
    // Plays on the first free channel, without the distance test.
    void _Play(const engine::AudioClipAsset& sound, float volume = 1.0f);
    // The lowest channel index that is not playing, or nothing when all ten are.
    std::optional<int> FindFirstFreeAudioSource() const;

    // Off stops every channel at once; on lets the next sound play.
    void SetSoundsEnabled(bool newState);
    // Whether sound effects may play (it bears the music player's name for the same question).
    bool GetMusicEnabled() const { return soundsEnabled; }

    // Sets speed and the pitch of all ten channels, the playing ones too.
    void UpdateSpeed(float newSpeed);
    void SoundManager_SpeedChanged(float newValue);

    static void Describe(engine::Fields<SoundManager>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddChannels();

    engine::SpeedListener speedListener_;
};

} // namespace game
