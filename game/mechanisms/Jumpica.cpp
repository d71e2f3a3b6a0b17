/*
 * Throws a living player character upwards on touch, then ignores touches for a short time.
 */
#include "game/mechanisms/Jumpica.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/player/PlayerCharacter.h"

namespace game {

BRIMBLE_COMPONENT(Jumpica);

void Jumpica::Describe(engine::Fields<Jumpica>& f) {
    f.Public("anim", &Jumpica::anim)
        .Public("speed", &Jumpica::speed)
        .Public("ignoreTime", &Jumpica::ignoreTime)
        .Public("sound", &Jumpica::sound)
        .Private("lastTime", &Jumpica::lastTime);
}

void Jumpica::OnTriggerEnter(engine::Collider& other) {
    float now = world().clock().time;
    // With `ignoreTime` 0.3 and a bounce at 5.0, a touch at 5.2 is dropped and one at 5.4 bounces.
    if (now - lastTime < ignoreTime) return;
    engine::Object& o = other.gameObject();
    engine::Object* root = o.transform().root();
    if (!o.CompareTag("Player") && !(root && root->CompareTag("Player"))) return;
    const auto* character = o.GetComponent<PlayerCharacter>();
    if (!character || character->IsDead()) return;

    SoundManager::Play(sound, gameObject());
    // Set only for an accepted bounce, so an enemy or a dead character does not start the waiting
    // time.
    lastTime = now;
    if (auto* body = root->GetComponent<engine::Rigidbody>()) body->SetVelocity({body->velocity().x, speed});
    if (engine::Animator* a = anim.get()) a->SetTrigger("Jump");
}

} // namespace game
