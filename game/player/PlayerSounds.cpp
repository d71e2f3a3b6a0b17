/*
 * Publishes the character's clips as named fields and plays the slow-down clip when asked.
 */
#include "game/player/PlayerSounds.h"

#include "engine/core/ComponentRegistry.h"
#include "game/audio/SoundManager.h"

namespace game {

// Each string is the name its clip is described under, so renaming one here also means changing
// whatever refers to it by name.
void PlayerSounds::Describe(engine::Fields<PlayerSounds>& f) {
    f.Public("jumpSound", &PlayerSounds::jumpSound)
        .Public("doubleJumpSound", &PlayerSounds::doubleJumpSound)
        .Public("fartSound", &PlayerSounds::fartSound)
        .Public("getFatSound", &PlayerSounds::getFatSound)
        .Public("getThinSound", &PlayerSounds::getThinSound)
        .Public("dmgSound", &PlayerSounds::dmgSound)
        .Public("dieSound", &PlayerSounds::dieSound)
        .Public("shieldsUpSound", &PlayerSounds::shieldsUpSound)
        .Public("shieldsDownSound", &PlayerSounds::shieldsDownSound)
        .Public("strawberrySound", &PlayerSounds::strawberrySound)
        .Public("bulletTimeSound", &PlayerSounds::bulletTimeSound);
}

// Plays on the object passed in, not on this component's own.
void PlayerSounds::PlaySlowDownSound(engine::Object& source) {
    SoundManager::Play(bulletTimeSound, source, 1.0f);
}

BRIMBLE_COMPONENT(PlayerSounds);

} // namespace game
