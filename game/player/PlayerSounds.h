#pragma once
// PlayerSounds: the player character's sound set, every clip chosen in the level editor. The
// movement controller, health, items and the world slow-down play them through SoundManager.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "game/core/SlowDownSound.h"

namespace game {

class PlayerSounds : public engine::Behaviour, public SlowDownSound {
public:
    engine::AudioClipAsset jumpSound;        // a ground jump, volume 1
    engine::AudioClipAsset doubleJumpSound;  // the air jump, volume 0.2
    engine::AudioClipAsset fartSound;        // a fart jump, volume 1
    engine::AudioClipAsset getFatSound;      // becoming fat
    engine::AudioClipAsset getThinSound;     // becoming thin
    engine::AudioClipAsset dmgSound;         // taking damage
    engine::AudioClipAsset dieSound;         // losing a life
    engine::AudioClipAsset shieldsUpSound;   // the shield going up
    engine::AudioClipAsset shieldsDownSound; // the shield going down
    engine::AudioClipAsset strawberrySound;  // the health item
    engine::AudioClipAsset bulletTimeSound;  // the world slow-down

    // bulletTimeSound, from the copy on the global-settings object.
    void PlaySlowDownSound(engine::Object& source) override;

    static void Describe(engine::Fields<PlayerSounds>& f);
};

} // namespace game
