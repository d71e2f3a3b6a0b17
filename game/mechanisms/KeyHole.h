#pragma once
// KeyHole: a lock the character opens by touching it while holding a key of its type: the lock's
// sound plays, every key of that type is used up, and the targets are used (the Usable on
// `usableObject` and on each set entry of `objectsArray`, looked for on the target object itself;
// a target without one is named in the log and skipped). Without such a key the touch does
// nothing. A key hole keeps no state: it acts again whenever another key of its type comes. `looks`
// gives its picture per key type, shown on `image` when it becomes active.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/SwitchTargets.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class SpriteRenderer;
} // namespace engine

namespace game {

class KeyHole : public engine::Behaviour {
public:
    int keyType = 0;
    engine::Ref<engine::Object> usableObject;
    TargetList objectsArray;
    engine::AudioClipAsset sound;
    engine::Ref<engine::SpriteRenderer> image;
    std::vector<std::string> looks; // a sprite per key type, from 0

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<KeyHole>& f);

private:
    void UseTarget(engine::Object& target);
};

} // namespace game
