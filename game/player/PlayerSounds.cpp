#include "game/player/PlayerSounds.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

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

BRIMBLE_COMPONENT(PlayerSounds);

} // namespace game
