#pragma once
// PlayMusic: names a scene's music and effect track (one per scene) and hands them to the music
// player before the scene's first frame.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"

namespace game {

class PlayMusic : public engine::Behaviour {
public:
    engine::AudioClipAsset music;  // the scene's music; may be empty (silence)
    engine::AudioClipAsset effect; // the track laid over it; may be empty

    static void Describe(engine::Fields<PlayMusic>& f);
    void Start() override;
};

} // namespace game
