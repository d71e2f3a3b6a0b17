#pragma once
// KadarSounds: the sounds of a cut-scene frame, next to its KadarTransition. The frame's clip calls
// PlaySound with an index at the moment a sound belongs (the gust of wind, the page that glows);
// the sounds play through the sound player, so the sound option is respected, and they are loaded
// with the scene, not when they first play.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"

#include <vector>

namespace game {

class KadarSounds : public engine::Behaviour {
public:
    std::vector<engine::AudioClipAsset> sounds;
    float volume = 1;

    // An index with no sound is reported and plays nothing.
    void PlaySound(int index);
    static void Describe(engine::Fields<KadarSounds>& f);
};

} // namespace game
