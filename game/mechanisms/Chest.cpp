/*
 * Gives its gold once and records that in the save store under the scene's build index. The flag
 * `used` guards the prize: Open sets it, whether called from the touch, from Start for a chest
 * recorded earlier, or directly.
 */
#include "game/mechanisms/Chest.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/LevelFault.h"
#include "game/player/HealthTargets.h"
#include "game/save/Data.h"

namespace game {

BRIMBLE_COMPONENT(Chest);

void Chest::Describe(engine::Fields<Chest>& f) {
    f.Public("coins", &Chest::coins)
        .Public("sound", &Chest::sound)
        .Private("used", &Chest::used)
        .Method("Open", &Chest::Open);
}

void Chest::Awake() {
    animator_.Reset(GetComponent<engine::Animator>());
    if (!animator_) ReportLevelFault("Chest", gameObject(), "has no Animator; it opens without showing it");
}

// Opened on an earlier play: shown open at once, lid up, with its prize already taken.
void Chest::Start() {
    if (!Data::GetChestStatus(world().sceneBuildIndex)) return;
    // Open comes first because it sets `used`, which keeps a later touch from paying again; Play
    // then goes straight to the opened state.
    Open();
    if (engine::Animator* a = animator_.get()) a->Play(kOpenedState);
}

void Chest::OnTriggerEnter(engine::Collider& other) {
    // With a balance of 120 and `coins` 50, the first touch leaves 170, and a second one stops
    // here.
    if (used || !other.gameObject().CompareTag("Player")) return;
    Data::SetCoinCount(Data::GetCoinCount() + coins); // saved at once
    SoundManager::Play(sound, gameObject());
    Data::SetChestOpened(world().sceneBuildIndex);
    HealthTargets::Of(world()).hud().CoinAnimation(coins);
    Open();
}

void Chest::Open() {
    used = true;
    if (engine::Animator* a = animator_.get()) a->SetTrigger("Open");
}

} // namespace game
