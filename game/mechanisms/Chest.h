#pragma once
// Chest: the gold chest. The character touching it opens it: `coins` gold into the balance (saved
// at once), its sound, the HUD's coin animation, and the level's chest recorded as opened in the
// save store. A chest recorded as opened shows open from the start on every later play and gives
// nothing, its prize not offered again. The prize inside (InChest) pops out through the lid's
// opening clip, which switches it on.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class Chest : public engine::Behaviour {
public:
    static constexpr const char* kOpenedState = "Opened"; // the animator's state of an open chest

    bool used = false; // opened
    int coins = 0;     // gold given
    engine::AudioClipAsset sound;

    static void Describe(engine::Fields<Chest>& f);

    // Shows it open: fires "Open" on its animator.
    void Open();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> animator_;
};

} // namespace game
