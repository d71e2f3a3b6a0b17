/*
 * Turns a trigger contact into uses of the targets: OnTriggerEnter looks for a KeyRing on the
 * touching object and, if it holds a key of this type, hands each target to UseTarget. All checks
 * come before the first effect, so a contact that fails one leaves sound, keys and targets alone.
 * OnEnable deals only with the picture.
 */
#include "game/mechanisms/KeyHole.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/KeyLook.h"
#include "game/mechanisms/KeyRing.h"
#include "game/player/Usable.h"

namespace game {

BRIMBLE_COMPONENT(KeyHole);

void KeyHole::Describe(engine::Fields<KeyHole>& f) {
    f.Public("keyType", &KeyHole::keyType)
        .Public("usableObject", &KeyHole::usableObject)
        .Public("objectsArray", &KeyHole::objectsArray)
        .Public("sound", &KeyHole::sound)
        .Public("image", &KeyHole::image)
        .Public("looks", &KeyHole::looks);
}

void KeyHole::OnEnable() {
    ShowKeyLook(image, looks, keyType);
}

void KeyHole::OnTriggerEnter(engine::Collider& other) {
    engine::Object& toucher = other.gameObject();
    if (!toucher.CompareTag("Player")) return;
    KeyRing* keys = toucher.GetComponent<KeyRing>();
    if (!keys || !keys->HasKey(keyType)) return;
    SoundManager::Play(sound, gameObject(), 1);
    // The keys go before the targets are used, so whatever a target sets off already finds the
    // ring without this type.
    keys->RemoveKey(keyType);
    if (engine::Object* o = usableObject.get()) UseTarget(*o);
    // Empty entries are passed over. An object listed twice, or also set as usableObject, gets one
    // use per mention.
    for (const auto& entry : objectsArray)
        if (engine::Object* o = entry.get()) UseTarget(*o);
}

void KeyHole::UseTarget(engine::Object& target) {
    if (Usable* usable = target.GetComponent<Usable>())
        usable->Use(gameObject());
    else
        engine::Log::Info("KeyHole: " + Where(gameObject()) + ": target \"" + target.path() +
                          "\" has nothing usable, skipped");
}

} // namespace game
