#pragma once
// AudioSource: plays a clip on its object. Play() starts from the clip's start (restarting when
// already playing); a source that is switched off or whose object becomes inactive stops, and one
// with playOnAwake starts when it is switched on. Pitch changes speed and frequency together:
// pitch 0.5 plays an octave lower and takes twice as long.
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipAsset clip;
    float volume = 1; // 0–1 (values outside are clamped)
    float pitch = 1;  // > 0; 0 or less holds the sound still
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false; // plays on, silently

    static void Describe(Fields<AudioSource>& f);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; 0 when stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* System() const;
    VoiceHandle voice_;
};

} // namespace engine
