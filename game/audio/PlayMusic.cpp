/*
 * Passes both tracks to the music player in one call when the component starts; without a player,
 * the request is dropped.
 */
#include "game/audio/PlayMusic.h"

#include "engine/core/ComponentRegistry.h"
#include "game/audio/MusicManager.h"

namespace game {

BRIMBLE_COMPONENT(PlayMusic);

void PlayMusic::Describe(engine::Fields<PlayMusic>& f) {
    f.Public("music", &PlayMusic::music).Public("effect", &PlayMusic::effect);
}

void PlayMusic::Start() {
    if (MusicManager* manager = MusicManager::inst()) manager->Play(music, effect);
}

} // namespace game
