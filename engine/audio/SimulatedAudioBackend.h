#pragma once
// Private to engine/audio: the deterministic backend of headless runs and tests. Nothing is heard;
// each voice's position moves on by the frame's unscaled time × pitch, wraps when looping and
// finishes at the clip's length otherwise.
#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

class SimulatedAudioBackend : public AudioBackend {
public:
    explicit SimulatedAudioBackend(int voiceCount) : voices_(size_t(voiceCount)) {}

    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override { voices_[size_t(voice)] = Voice{}; }
    void SetPaused(int voice, bool paused) override { voices_[size_t(voice)].paused = paused; }
    void Apply(int voice, const VoiceParams& params) override { voices_[size_t(voice)].params = params; }
    void Advance(float dt) override;
    bool Finished(int voice) const override { return voices_[size_t(voice)].finished; }
    float Time(int voice) const override { return float(voices_[size_t(voice)].time); }
    void SetListenerVolume(float) override {}

private:
    struct Voice {
        float length = 0;
        double time = 0; // double: a long loop summed frame by frame stays exact enough
        VoiceParams params;
        bool active = false;
        bool paused = false;
        bool finished = false;
    };
    std::vector<Voice> voices_;
};

} // namespace engine
