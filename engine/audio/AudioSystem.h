#pragma once
// The world's audio service. It plays AudioSources on a fixed pool of voices through one of two
// backends: the audio device (OpenAL Soft) in window runs, or a deterministic simulation in
// headless runs and tests, where a voice's position moves on by unscaled time × pitch each frame
// and a non-looping voice ends at its clip's length. When the device cannot be opened the system
// falls back to the simulation and says so in one log line.
//
// Once per frame, in Phase::Input, the system drops voices whose source was removed, passes
// volume, pitch, loop and mute changes on to the backend, advances the simulation and ends voices
// that finished. Nothing in that frame work allocates.
//
// Started sounds: a frame's list is closed in Phase::EndOfFrame and cleared in the next frame's
// Phase::Input. So after a frame (and in the headless trace, written after LateUpdate) it holds
// the sources started in that frame's fixed steps, Update and LateUpdate, together with those
// started before it began: at a scene load, by a headless script command, by code before Step.
#include "engine/core/Value.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

enum class AudioBackendKind { Simulated, Device };

// A source started this frame, as the headless trace reports it.
struct StartedSound {
    std::string clip; // asset name
    float volume = 1;
    float pitch = 1;
    std::string object; // name of the source's object
};

// Which voice a source plays on; stale once the voice is released.
struct VoiceHandle {
    int index = -1;
    uint32_t generation = 0;
};

class AudioSystem : public Service {
public:
    static constexpr int kVoiceCount = 48;

    // Starts with DefaultBackend().
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // What a new system starts with: the app sets Device for window runs; Simulated otherwise.
    static void SetDefaultBackend(AudioBackendKind kind);
    static AudioBackendKind DefaultBackend();
    // Switches now, stopping every voice. Device falls back to Simulated (logged) when the device
    // (the named one, or the default) cannot be opened.
    void UseBackend(AudioBackendKind kind, const std::string& deviceName = {});
    AudioBackendKind backend() const { return kind_; }

    // Scales every source, 0–1.
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // Sources started in this frame (see above), in order.
    std::span<const StartedSound> StartedThisFrame() const { return {started_.data(), startedCount_}; }
    // The same as the headless trace's "sounds": [{"clip", "volume", "pitch", "object"}, …].
    Value SoundsTrace() const;
    // Voices playing or paused.
    int activeVoices() const;
    void StopAll();

    // The frame work of the Phase::Input hook, with the frame's unscaled length.
    void Update(float dt);

    // For AudioSource. Start plays from the clip's start; an invalid handle when no voice is free.
    VoiceHandle Start(AudioSource& source, const AudioClip& clip);
    void Stop(VoiceHandle& voice);
    void SetPaused(VoiceHandle voice, bool paused);
    bool IsActive(VoiceHandle voice) const { return Slot(voice) != nullptr; }
    bool IsPaused(VoiceHandle voice) const;
    float TimeOf(VoiceHandle voice) const;

private:
    struct Voice;
    const Voice* Slot(VoiceHandle h) const;
    void Release(int index);
    void Record(const AudioSource& source, const AudioClip& clip);

    World& world_;
    void ClearTracedSounds();

    int inputHook_ = 0;
    int endHook_ = 0;
    AudioBackendKind kind_ = AudioBackendKind::Simulated;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<StartedSound> started_; // reused entries: only the first startedCount_ are this frame's
    size_t startedCount_ = 0;
    size_t frameEnd_ = 0; // entries before this were started in the frame that just ended
    float listenerVolume_ = 1;
    bool reportedFull_ = false;
};

} // namespace engine
