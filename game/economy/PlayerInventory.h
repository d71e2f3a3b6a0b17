#pragma once
// PlayerInventory: what the player character carries through one level — the soups, muffins and
// apples picked up and the door keys. All start at zero (none) in each level, go when the
// character is revived, and are saved and restored with checkpoints.
//
// It is the character's side of the carried items (the player's InventoryCalls, registered with its
// world's HealthTargets): the contacts hand it soups, muffins and apples, and power-ups, which it
// passes to the inventory. Using a soup thins a fat character, a muffin fattens a thin one, an
// apple gives a life below the maximum; each use is sent to analytics as "Soup", "Muffin" or
// "Health" with the level's number. The keys and key holes of a level reach its keys as a KeyRing.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/KeyRing.h"
#include "game/player/HealthTargets.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerCharacter;

struct KeyEntry {
    int keyType = 0;
    static void Describe(engine::Fields<KeyEntry>& f) { f.Public("keyType", &KeyEntry::keyType); }
};

class PlayerInventory : public engine::Behaviour, public InventoryCalls, public KeyRing {
public:
    static constexpr int keysMaxIndex = 5; // the highest key type

    std::vector<KeyEntry> keys;
    int numApples = 0, numSoups = 0, numMuffins = 0;
    engine::Ref<PlayerCharacter> player; // the character on the same object
    engine::AudioClipAsset useApple, useSoup, useMuffin;

    // The cached instance; else the first in the scene; else a new object "Bicycle" carrying one.
    static PlayerInventory* Instance();

    // A pick-up by its tag: "Soup", "Muffin" or "Health" (an apple); any other tag adds nothing.
    void AddItem(engine::Object& obj) override;
    void PickedUpPowerup(engine::Object& powerup) override;
    // Uses one carried pick-up of that tag when it can act; whether it was used.
    bool UseItem(std::string_view tag);
    // The three counts back to 0 (the character is revived).
    void ResetInventory() override;

    // The keys the level's keys and key holes work with (KeyRing).
    bool HasKey(int type) const override;
    void AddKey(int type) override;    // duplicates allowed
    void RemoveKey(int type) override; // every entry of that type
    void RemoveAllKeys() { keys.clear(); }
    // The key types held, 0 to keysMaxIndex, each logged as saved.
    std::vector<int> GetAllKeys() const;
    void SetAllKeys(const std::vector<int>& list);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<PlayerInventory>& f);

private:
    void SendAnalytics(std::string_view item) const;
    bool UseSoup();
    bool UseMuffin();
    bool UseApple();
};

} // namespace game
