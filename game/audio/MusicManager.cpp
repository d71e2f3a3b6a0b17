/*
 * Keeps two audio channels in step with the scene's music, the stored music switch and the world
 * speed. Awake claims the singleton and finds the channels, OnEnable starts following the speed,
 * and Play and SetMusicEnabled then drive the channels. The clip left on a channel is the state
 * they share: Play compares against it to decide whether to restart, and SetMusicEnabled starts
 * from it. Either channel may be missing, so each use checks for null.
 */
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/save/Data.h"

#include <vector>

namespace game {

BRIMBLE_COMPONENT(MusicManager);

namespace {

// Clips count as the same when their names match; the audio itself is not compared.
bool SameClip(const engine::AudioSource& channel, const engine::AudioClipAsset& clip) {
    return channel.clip.name == clip.name;
}

// Without clear the clip stays on the channel, and a later Play of the same music would take it as
// already running.
void Stop(engine::AudioSource* channel, bool clear) {
    if (!channel) return;
    channel->Stop();
    if (clear) channel->clip = engine::AudioClipAsset();
}

} // namespace

void MusicManager::Describe(engine::Fields<MusicManager>& f) {
    f.Private("sourceMusic", &MusicManager::sourceMusic)
        .Private("sourceEffect", &MusicManager::sourceEffect)
        .Public("speed", &MusicManager::speed)
        .Public("musicEnabled", &MusicManager::musicEnabled)
        .Method("StopMusic", &MusicManager::StopMusic)
        .Method("SetMusicEnabled", &MusicManager::SetMusicEnabled)
        .Method("UpdateSpeed", &MusicManager::UpdateSpeed);
}

MusicManager* MusicManager::inst() {
    return Singleton<MusicManager>::Get("MusicManager");
}

void MusicManager::Play(const engine::AudioClipAsset& music, const engine::AudioClipAsset& effect) {
    engine::AudioSource* m = sourceMusic.get();
    engine::AudioSource* e = sourceEffect.get();
    if (!musicEnabled) {
        // held until music is switched on
        if (m) m->clip = music;
        if (e) e->clip = effect;
        return;
    }
    if (!music) {
        StopMusic();
        return;
    }
    // With "A" and "wind" on the channels, Play("A", "rain") leaves A running and swaps only the
    // effect, while Play("B", "rain") starts both from the beginning.
    if (m && SameClip(*m, music)) {
        if (!e || SameClip(*e, effect)) return;
        ReplaceEffect(effect);
        return;
    }
    if (m) {
        m->clip = music;
        m->Play();
    }
    if (!effect) {
        Stop(e, true);
        return;
    }
    if (e) {
        e->clip = effect;
        e->Play(); // from the beginning, also when it was playing this clip already
    }
}

void MusicManager::ReplaceEffect(const engine::AudioClipAsset& effect) {
    engine::AudioSource* e = sourceEffect.get();
    if (!e) return;
    e->Stop();
    e->clip = effect;
    e->Play(); // an empty effect leaves the channel silent
}

void MusicManager::StopMusic() {
    Stop(sourceMusic.get(), true);
    Stop(sourceEffect.get(), true);
}

// The isPlaying check lets a repeated switch-on pass without restarting a track that is already
// sounding. The stored flag is not written here.
void MusicManager::SetMusicEnabled(bool newState) {
    musicEnabled = newState;
    for (engine::AudioSource* channel : {sourceMusic.get(), sourceEffect.get()}) {
        if (!channel) continue;
        if (!newState)
            channel->Stop();
        else if (channel->clip && !channel->isPlaying())
            channel->Play();
    }
}

void MusicManager::UpdateSpeed(float newSpeed) {
    speed = newSpeed;
    for (engine::AudioSource* channel : {sourceMusic.get(), sourceEffect.get()})
        if (channel) channel->pitch = newSpeed; // a lost channel is skipped
}

void MusicManager::MusicManager_SpeedChanged(float newValue) {
    // while music is off the channels keep the pitch applied last; the next change brings them back
    if (musicEnabled) UpdateSpeed(newValue);
}

// A refused second instance returns before it looks for channels. With only one source found,
// sourceEffect keeps the value it had and the error is logged, but the manager still works.
void MusicManager::Awake() {
    if (!Singleton<MusicManager>::Register(*this)) return;
    std::vector<engine::AudioSource*> channels;
    gameObject().GetComponentsInChildren(channels, true);
    if (channels.size() > 0) sourceMusic.Reset(channels[0]);
    if (channels.size() > 1) sourceEffect.Reset(channels[1]);
    if (channels.size() < 2)
        engine::Log::Error("MusicManager: object \"" + gameObject().path() +
                               "\" needs two AudioSources (music, effect), has " +
                               std::to_string(channels.size()),
                           &gameObject());
    musicEnabled = Data::GetMusicOnOff();
}

// The first callback sets the pitch even while music is off; the second goes through the
// musicEnabled check.
void MusicManager::OnEnable() {
    if (Singleton<MusicManager>::Current() != this) return; // a second instance, on its way out
    speedListener_.Follow(
        *this, [this](float value) { UpdateSpeed(value); },
        [this](float value) { MusicManager_SpeedChanged(value); });
}

void MusicManager::OnDisable() {
    speedListener_.Stop();
}

void MusicManager::OnDestroy() {
    Singleton<MusicManager>::Unregister(*this);
}

// Before the new scene's objects start, so its PlayMusic starts its clips from the beginning.
void MusicManager::OnSceneLoaded(int) {
    StopMusic();
}

} // namespace game
