#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/core/Singleton.h"
#include "game/save/Data.h"

#include <cmath>

namespace game {

BRIMBLE_COMPONENT(SoundManager);

namespace {

// The main camera, kept between calls so that a far sound costs only its distance test; looked up
// again once the cached one is gone, switched off or no longer the main camera.
engine::Camera* MainCamera() {
    static engine::Ref<engine::Camera> cached;
    engine::Camera* camera = cached.get();
    if (camera && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera"))
        return camera;
    camera = engine::Camera::main();
    cached.Reset(camera);
    return camera;
}

} // namespace

void SoundManager::Describe(engine::Fields<SoundManager>& f) {
    f.Private("sources", &SoundManager::sources)
        .Public("speed", &SoundManager::speed)
        .Public("soundsEnabled", &SoundManager::soundsEnabled)
        .Method("SetSoundsEnabled", &SoundManager::SetSoundsEnabled)
        .Method("UpdateSpeed", &SoundManager::UpdateSpeed);
}

SoundManager* SoundManager::inst() {
    return Singleton<SoundManager>::Get("SoundManager");
}

void SoundManager::Play(const engine::AudioClipAsset& sound, engine::Object& source, float volume) {
    // Without a main camera nobody is far from anything: the sound plays.
    if (engine::Camera* camera = MainCamera()) {
        engine::Vec2 from = source.transform().position().xy();
        engine::Vec2 to = camera->transform().position().xy();
        if (engine::Vec2::Distance(from, to) > SOUND_FULL_DISTANCE) return;
    }
    if (SoundManager* manager = inst()) manager->_Play(sound, volume);
}

void SoundManager::_Play(const engine::AudioClipAsset& sound, float volume) {
    if (!soundsEnabled || !sound) return;
    std::optional<int> index = FindFirstFreeAudioSource();
    if (!index) return; // a playing sound is never cut off to make room
    engine::AudioSource& channel = *sources[size_t(*index)];
    channel.volume = volume;
    channel.clip = sound;
    channel.pitch = speed;
    channel.Play();
}

std::optional<int> SoundManager::FindFirstFreeAudioSource() const {
    for (int i = 0; i < SOUND_ARRAY_SIZE; ++i) {
        engine::AudioSource* channel = sources[size_t(i)].get();
        if (channel && !channel->isPlaying()) return i;
    }
    return std::nullopt;
}

void SoundManager::SetSoundsEnabled(bool newState) {
    soundsEnabled = newState;
    if (newState) return;
    for (auto& ref : sources)
        if (engine::AudioSource* channel = ref.get()) channel->Stop();
}

void SoundManager::UpdateSpeed(float newSpeed) {
    speed = newSpeed;
    for (auto& ref : sources)
        if (engine::AudioSource* channel = ref.get()) channel->pitch = newSpeed; // a lost channel is skipped
}

void SoundManager::SoundManager_SpeedChanged(float newValue) {
    UpdateSpeed(newValue);
}

void SoundManager::Awake() {
    if (!Singleton<SoundManager>::Register(*this)) return;
    AddChannels();
    soundsEnabled = Data::GetSoundsOnOff();
}

// The ten channels are made once, here: playing a sound creates and removes nothing.
void SoundManager::AddChannels() {
    for (auto& ref : sources) {
        auto& channel = gameObject().AddComponent<engine::AudioSource>();
        channel.playOnAwake = false;
        channel.loop = false;
        ref.Reset(&channel);
    }
}

void SoundManager::OnEnable() {
    if (Singleton<SoundManager>::Current() != this) return; // a second instance, on its way out
    speedListener_.Follow(
        *this, [this](float value) { UpdateSpeed(value); },
        [this](float value) { SoundManager_SpeedChanged(value); });
}

void SoundManager::OnDisable() {
    speedListener_.Stop();
}

void SoundManager::OnDestroy() {
    Singleton<SoundManager>::Unregister(*this);
}

} // namespace game
