/*
 * Turns a component's play, pause and stop calls into requests on the world's AudioSystem. The
 * source keeps only a voice handle; whether it plays, is paused or how far it has come is asked of
 * the system each time. Switching the component on or off drives the same Play and Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

BRIMBLE_COMPONENT(AudioSource);

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Public("clip", &AudioSource::clip)
        .Public("volume", &AudioSource::volume)
        .Public("pitch", &AudioSource::pitch)
        .Public("loop", &AudioSource::loop)
        .Public("playOnAwake", &AudioSource::playOnAwake)
        .Public("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

AudioSystem* AudioSource::System() const {
    return world().FindService<AudioSystem>();
}

void AudioSource::Play() {
    const AudioClip* c = clip.Get();
    if (!c) return; // no clip set: nothing to play
    if (!isActiveAndEnabled()) {
        Log::Error("audio: cannot play \"" + c->name() + "\" on a source that is switched off",
                   &gameObject());
        return;
    }
    AudioSystem& system = world().GetService<AudioSystem>();
    // The old voice is given back first, so a restart can reuse it even when the pool is full. If
    // no voice is free, voice_ becomes an invalid handle and later calls on it do nothing.
    system.Stop(voice_);
    voice_ = system.Start(*this, *c);
}

void AudioSource::Stop() {
    if (AudioSystem* s = System()) s->Stop(voice_);
}

void AudioSource::Pause() {
    if (AudioSystem* s = System()) s->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* s = System()) s->SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = System();
    // The system counts a paused voice as active, so both checks are needed.
    return s && s->IsActive(voice_) && !s->IsPaused(voice_);
}

bool AudioSource::isPaused() const {
    AudioSystem* s = System();
    return s && s->IsPaused(voice_);
}

float AudioSource::time() const {
    AudioSystem* s = System();
    return s ? s->TimeOf(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
