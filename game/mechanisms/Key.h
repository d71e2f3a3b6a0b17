#pragma once
// Key: a door key of one of six types (0 to 5) that the character picks up by touching it: the key
// sound plays, the key joins the character's keys and the key's object goes. A character that
// already holds a key of that type leaves it where it is. The even types are gold keys, the odd
// ones silver; `looks` gives the picture of each type, shown on `image` when the key becomes
// active. A checkpoint brings back a key picked up after it was lit.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class SpriteRenderer;
} // namespace engine

namespace game {

class Key : public engine::Behaviour {
public:
    int keyType = 0;
    engine::AudioClipAsset keyPickup;
    engine::Ref<engine::SpriteRenderer> image;
    std::vector<std::string> looks; // a sprite per key type, from 0

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<Key>& f);
};

} // namespace game
