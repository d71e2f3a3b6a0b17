#pragma once
// Private to engine/audio: the OpenAL Soft backend of window runs. Its sources are pooled (one per
// voice, made when the device opens) and every loaded clip gets a buffer once, so playing a sound
// allocates nothing. One device at a time for the whole program: clips hold its buffer ids.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens the named device (empty: the default one); null and a reason when there is none.
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName, int voiceCount,
                                                    std::string& error);
    ~OpenAlAudioBackend() override;

    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void Apply(int voice, const VoiceParams& params) override;
    void Advance(float) override {} // the device plays in real time
    bool Finished(int voice) const override;
    float Time(int voice) const override;
    void SetListenerVolume(float volume) override;

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
    std::vector<uint32_t> sources_;
    std::vector<char> silent_; // the voice was asked to play a clip without samples
};

} // namespace engine
