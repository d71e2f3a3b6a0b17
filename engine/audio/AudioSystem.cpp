/*
 * Shares a fixed pool of voices among the world's sources and drives one backend with them. Start
 * claims a free voice and returns a handle with the voice's generation; Release frees the voice
 * and raises that generation, so old handles stop matching. The input hook first trims the list of
 * started sounds, then runs Update, which passes on parameters, advances the backend and frees
 * finished voices. The end-of-frame hook marks which list entries belong to the frame now ending.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SimulatedAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine {
namespace {
// Read when a system is constructed; changing it does not switch a system that already exists.
AudioBackendKind g_defaultBackend = AudioBackendKind::Simulated;
constexpr size_t kStartedReserve = 64;
constexpr size_t kNameReserve = 48; // clip and object names this long are copied without allocating

// Worked out afresh at the start and in each Update, so field changes on a playing source are
// heard by the next frame. A volume of 1.5 gives gain 1, and a pitch of -2 gives 0.
VoiceParams ParamsOf(const AudioSource& s) {
    VoiceParams p;
    p.gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    p.pitch = std::max(s.pitch, 0.0f);
    p.loop = s.loop;
    return p;
}
} // namespace

struct AudioSystem::Voice {
    Ref<AudioSource> owner;
    uint32_t generation = 1;
    bool active = false;
    bool paused = false;
};

AudioSystem::AudioSystem(World& world) : world_(world), voices_(kVoiceCount) {
    // The entries exist from the start; startedCount_ says how many are in use.
    started_.resize(kStartedReserve);
    for (auto& s : started_) {
        s.clip.reserve(kNameReserve);
        s.object.reserve(kNameReserve);
    }
    UseBackend(g_defaultBackend);
    inputHook_ = world_.AddHook(Phase::Input, [this] {
        ClearTracedSounds();
        Update(world_.clock().unscaledDeltaTime);
    });
    // Sounds started after this mark but before the next input phase stay in the list and count
    // towards the next frame.
    endHook_ = world_.AddHook(Phase::EndOfFrame, [this] { frameEnd_ = startedCount_; });
}

AudioSystem::~AudioSystem() {
    // The hooks capture this, so they go before anything they use.
    world_.RemoveHook(inputHook_);
    world_.RemoveHook(endHook_);
    StopAll();
}

void AudioSystem::SetDefaultBackend(AudioBackendKind kind) {
    g_defaultBackend = kind;
}
AudioBackendKind AudioSystem::DefaultBackend() {
    return g_defaultBackend;
}

void AudioSystem::UseBackend(AudioBackendKind kind, const std::string& deviceName) {
    // Voices are released while the old backend still exists, as Release calls it. During
    // construction there is no backend yet, but no voice is active either.
    StopAll();
    backend_.reset(); // closes the device before another one may open
    if (kind == AudioBackendKind::Device) {
        std::string why;
        if (auto device = OpenAlAudioBackend::Open(deviceName, kVoiceCount, why)) {
            backend_ = std::move(device);
        } else {
            Log::Info("audio: no device (" + why + "), sound is simulated");
            kind = AudioBackendKind::Simulated;
        }
    }
    // Reached with no backend both when the simulation was asked for and when the device failed to
    // open.
    if (!backend_) backend_ = std::make_unique<SimulatedAudioBackend>(kVoiceCount);
    kind_ = kind;
    // A new backend has not been told the volume set earlier.
    backend_->SetListenerVolume(listenerVolume_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetListenerVolume(listenerVolume_);
}

Value AudioSystem::SoundsTrace() const {
    Value::Array list;
    for (const StartedSound& s : StartedThisFrame()) {
        Value entry = Value::Members{};
        entry.Set("clip", s.clip);
        entry.Set("volume", double(s.volume));
        entry.Set("pitch", double(s.pitch));
        entry.Set("object", s.object);
        list.push_back(std::move(entry));
    }
    return list;
}

int AudioSystem::activeVoices() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioSystem::StopAll() {
    for (int i = 0; i < int(voices_.size()); ++i)
        if (voices_[size_t(i)].active) Release(i);
}

// With 5 entries and frameEnd_ at 3, entries 3 and 4 move to places 0 and 1, and the count becomes
// 2.
void AudioSystem::ClearTracedSounds() {
    // what started between frames moves to the front; swapping keeps every string's buffer
    for (size_t i = frameEnd_; i < startedCount_; ++i) std::swap(started_[i - frameEnd_], started_[i]);
    startedCount_ -= frameEnd_;
    frameEnd_ = 0;
}

// Parameters go out before the backend advances, so this frame's time already runs at the new
// pitch. Finished is asked after Advance, so a voice that ends in this step is freed in the same
// frame.
void AudioSystem::Update(float dt) {
    for (int i = 0; i < int(voices_.size()); ++i) {
        Voice& v = voices_[size_t(i)];
        if (!v.active) continue;
        if (AudioSource* s = v.owner.get())
            backend_->Apply(i, ParamsOf(*s));
        else
            Release(i); // removed without being switched off (the world is going away)
    }
    backend_->Advance(dt);
    for (int i = 0; i < int(voices_.size()); ++i)
        if (voices_[size_t(i)].active && backend_->Finished(i)) Release(i);
}

VoiceHandle AudioSystem::Start(AudioSource& source, const AudioClip& clip) {
    // Recorded before a voice is sought, so the trace also lists sounds dropped because the pool
    // is full.
    Record(source, clip);
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (free == voices_.end()) {
        // One error for each busy spell: Release clears the flag, so the next time the pool fills
        // up it is reported again.
        if (!reportedFull_)
            Log::Error("audio: all " + std::to_string(kVoiceCount) + " voices are busy, \"" + clip.name() +
                           "\" and later sounds are dropped until one is free",
                       &source.gameObject());
        reportedFull_ = true;
        return {};
    }
    int index = int(free - voices_.begin());
    free->owner.Reset(&source);
    free->active = true;
    free->paused = false;
    backend_->Play(index, clip, ParamsOf(source));
    return {index, free->generation};
}

// The caller's handle is cleared even when it was stale, so stopping twice does no harm.
void AudioSystem::Stop(VoiceHandle& voice) {
    if (Slot(voice)) Release(voice.index);
    voice = {};
}

void AudioSystem::SetPaused(VoiceHandle voice, bool paused) {
    // A repeated call must not reach the backend: on the device, resuming means alSourcePlay,
    // which would restart a voice that is already playing.
    if (!Slot(voice) || voices_[size_t(voice.index)].paused == paused) return;
    voices_[size_t(voice.index)].paused = paused;
    backend_->SetPaused(voice.index, paused);
}

bool AudioSystem::IsPaused(VoiceHandle voice) const {
    const Voice* v = Slot(voice);
    return v && v->paused;
}

float AudioSystem::TimeOf(VoiceHandle voice) const {
    return Slot(voice) ? backend_->Time(voice.index) : 0.0f;
}

// A handle with index 3 and generation 1 stops matching once voice 3 is released, as the voice is
// then at generation 2. A source therefore can't stop or pause a sound that later took over its
// voice.
const AudioSystem::Voice* AudioSystem::Slot(VoiceHandle h) const {
    if (h.index < 0 || h.index >= int(voices_.size())) return nullptr;
    const Voice& v = voices_[size_t(h.index)];
    return v.active && v.generation == h.generation ? &v : nullptr;
}

void AudioSystem::Release(int index) {
    Voice& v = voices_[size_t(index)];
    backend_->Stop(index);
    v.owner.Reset();
    v.active = false;
    v.paused = false;
    ++v.generation;
    reportedFull_ = false;
}

// Volume is listed even for a muted source, and pitch as it was set, without the lower limit the
// backend's value gets.
void AudioSystem::Record(const AudioSource& source, const AudioClip& clip) {
    if (startedCount_ == started_.size()) started_.emplace_back(); // a busy frame: grows once
    StartedSound& s = started_[startedCount_++];
    s.clip.assign(clip.name());
    s.volume = std::clamp(source.volume, 0.0f, 1.0f);
    s.pitch = source.pitch;
    s.object.assign(source.gameObject().name);
}

} // namespace engine
