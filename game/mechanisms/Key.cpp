/*
 * Gives its key type to the touching player's KeyRing and then removes itself; the picture is
 * chosen on enable.
 */
#include "game/mechanisms/Key.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/KeyLook.h"
#include "game/mechanisms/KeyRing.h"

namespace game {

BRIMBLE_COMPONENT(Key);

void Key::Describe(engine::Fields<Key>& f) {
    f.Public("keyType", &Key::keyType)
        .Public("keyPickup", &Key::keyPickup)
        .Public("image", &Key::image)
        .Public("looks", &Key::looks);
}

void Key::OnEnable() {
    ShowKeyLook(image, looks, keyType);
}

void Key::OnTriggerEnter(engine::Collider& other) {
    engine::Object& toucher = other.gameObject();
    // The object can still receive touches after its destruction is requested; without this test a
    // second collider could go through the pickup again.
    if (!toucher.CompareTag("Player") || gameObject().destroyRequested()) return;
    KeyRing* keys = toucher.GetComponent<KeyRing>();
    // The KeyRing must be on the touching object itself, as its root is not searched.
    if (!keys) return;
    if (keys->HasKey(keyType)) {
        engine::Log::Info("ima vec ovaj kljuc");
        return;
    }
    SoundManager::Play(keyPickup, gameObject(), 1);
    keys->AddKey(keyType);
    world().Destroy(gameObject());
}

} // namespace game
