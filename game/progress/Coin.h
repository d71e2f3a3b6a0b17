#pragma once
// Coin: gold lying in a level (tag "Coin"). The player's contacts pick it up: a coin worth more than
// nothing pays its count into the gold balance and plays its sound; every coin is removed.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"

namespace game {

class Coin : public engine::Behaviour {
public:
    engine::AudioClipAsset sound; // played at volume 0.6 when picked up
    int count = 10;               // gold it is worth

    static void Describe(engine::Fields<Coin>& f);
};

} // namespace game
