#pragma once
// Private to engine/audio: the OpenAL Soft backend of window runs. Its sources are pooled (one per
// voice, made when the device opens) and every loaded clip gets a buffer once, so playing a sound
// allocates nothing. One device at a time for the whole program: clips hold its buffer ids.
//
// A streamed clip plays through a queue of the voice's own few buffers instead (ClipStream.h):
// starting it opens its file and fills the queue, and every frame (Advance) the buffers played are
// refilled with what comes next. A source that ran dry in a long stall starts again on its own.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipStream.h"

#include <array>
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
    void Advance(float) override; // the device plays in real time: only the streams are refilled
    bool Finished(int voice) const override;
    float Time(int voice) const override;
    void SetListenerVolume(float volume) override;

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);

    struct Stream {
        ClipStream clip;
        std::array<uint32_t, ClipStream::kQueuedBlocks> buffers{};
        int format = 0, frequency = 0;
        bool loop = false, paused = false;
    };
    void StartStream(int voice, const AudioClip& clip);
    // Queues the next block on the buffer; false when the stream has no more.
    bool Refill(int voice, uint32_t buffer);

    std::unique_ptr<Device> device_;
    std::vector<uint32_t> sources_;
    std::vector<char> silent_; // the voice was asked to play a clip without samples
    std::vector<Stream> streams_;
    std::vector<int16_t> block_; // a block on its way into a buffer
};

} // namespace engine
