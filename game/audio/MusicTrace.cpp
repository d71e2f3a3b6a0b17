/*
 * Registers a callback that looks up the music player afresh on each call, so registration may
 * come before a player exists.
 */
#include "game/audio/MusicTrace.h"

#include "engine/audio/AudioSource.h"
#include "engine/headless/TraceBlocks.h"
#include "game/audio/MusicManager.h"
#include "game/core/Singleton.h"

namespace game::audio {
namespace {

// A missing channel and a channel without a clip both give an empty value.
engine::Value ClipOf(const engine::AudioSource* channel) {
    if (!channel || !channel->clip) return {};
    return channel->clip.name;
}

} // namespace

void RegisterTraceBlocks() {
    engine::TraceBlocks::Register("music", [](engine::World&) -> engine::Value {
        MusicManager* manager = Singleton<MusicManager>::Current();
        if (!manager) return {};
        engine::AudioSource* music = manager->sourceMusic.get();
        engine::AudioSource* effect = manager->sourceEffect.get();
        // A lost channel reads as not playing; without a music channel, pitch falls back to the
        // manager's speed.
        return engine::Value::Members{{"music", ClipOf(music)},
                                      {"effect", ClipOf(effect)},
                                      {"musicPlaying", music && music->isPlaying()},
                                      {"effectPlaying", effect && effect->isPlaying()},
                                      {"pitch", music ? music->pitch : manager->speed}};
    });
}

} // namespace game::audio
