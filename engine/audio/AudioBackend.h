#pragma once
// Private to engine/audio: what the audio system asks of a backend. Voices are numbered
// 0…voiceCount-1 and made when the backend opens, so playing allocates nothing.
#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceParams {
    float gain = 1;  // 0–1, already muted where the source is
    float pitch = 1; // playback speed and frequency together; > 0
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays the clip from its start on the voice, replacing whatever it played.
    virtual void Play(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Apply(int voice, const VoiceParams& params) = 0;
    // One frame of unscaled time has passed.
    virtual void Advance(float dt) = 0;
    // The voice played a non-looping clip to its end (or had nothing to play).
    virtual bool Finished(int voice) const = 0;
    // Seconds into the clip.
    virtual float Time(int voice) const = 0;
    virtual void SetListenerVolume(float volume) = 0;
};

} // namespace engine
