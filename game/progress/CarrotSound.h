#pragma once
// CarrotSound: the quiet sound of a carrot or a secret ingredient being picked up.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"

namespace game {

class CarrotSound : public engine::Behaviour {
public:
    engine::AudioClipAsset clip; // played at volume 0.1 when the pick-up animation starts

    static void Describe(engine::Fields<CarrotSound>& f);
};

} // namespace game
