#pragma once
// Jumpica: the trampoline. The character touching its trigger is thrown up at `speed` (keeping its
// sideways speed) and the trampoline plays "Jump"; touches within ignoreTime of a bounce (game
// time) are ignored, so the character's several colliders and a quick second touch bounce once.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <limits>

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class Jumpica : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim; // fires "Jump"
    float speed = 12;                   // upward speed given, units a second
    float ignoreTime = 0.3f;            // seconds after a bounce in which touches are ignored
    // Game time of the last bounce; before the first one no touch is too soon.
    float lastTime = -std::numeric_limits<float>::infinity();
    engine::AudioClipAsset sound;

    static void Describe(engine::Fields<Jumpica>& f);

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
