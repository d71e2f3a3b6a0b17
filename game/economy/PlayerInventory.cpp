/*
 * Keeps the level's pick-up counts and keys on the character and spends a pick-up only when the
 * character can benefit from it. UseItem picks the method by tag and reports successful uses to
 * analytics. Power-ups are not kept here but handed to the InventoryManager, which Start brings
 * into being. Instance finds the component through a cached reference that OnDestroy and the
 * singleton reset clear.
 */
#include "game/economy/PlayerInventory.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "game/audio/SoundManager.h"
#include "game/core/Singleton.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PowerupScript.h"
#include "game/player/PlayerCharacter.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(PlayerInventory);

namespace {
// A static inside a function is built on first use, so it is ready whenever the reset below or
// Instance needs it.
engine::Ref<PlayerInventory>& Cached() {
    static engine::Ref<PlayerInventory> cached;
    return cached;
}
// The constant exists for its initialiser, which adds the cache to the singleton resets at program
// start.
const bool kCachedReset = AddSingletonReset([] { Cached().Reset(); });
} // namespace

void PlayerInventory::Describe(engine::Fields<PlayerInventory>& f) {
    f.Public("keys", &PlayerInventory::keys)
        .Public("numApples", &PlayerInventory::numApples)
        .Public("numSoups", &PlayerInventory::numSoups)
        .Public("numMuffins", &PlayerInventory::numMuffins)
        .Public("player", &PlayerInventory::player)
        .Public("useApple", &PlayerInventory::useApple)
        .Public("useSoup", &PlayerInventory::useSoup)
        .Public("useMuffin", &PlayerInventory::useMuffin)
        .Method("ResetInventory", &PlayerInventory::ResetInventory)
        .Method("RemoveAllKeys", &PlayerInventory::RemoveAllKeys)
        .Method("AddKey", &PlayerInventory::AddKey)
        .Method("RemoveKey", &PlayerInventory::RemoveKey);
}

// Goes from cheapest to last resort: the cache, a search of the world, then a new object. Without
// a current world there is nowhere to search or create, so callers can get null.
PlayerInventory* PlayerInventory::Instance() {
    if (PlayerInventory* cached = Cached().get()) return cached;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    PlayerInventory* found = world->FindObjectOfType<PlayerInventory>();
    if (!found) found = &world->CreateObject("Bicycle").AddComponent<PlayerInventory>();
    Cached().Reset(found);
    return found;
}

void PlayerInventory::Awake() {
    // A character already assigned is kept; only an empty reference is filled from the same
    // object.
    if (!player) player.Reset(GetComponent<PlayerCharacter>());
    HealthTargets::Of(world()).Register(*this);
}

// A level with the character has the inventory, so its counts are loaded and the item button and
// the pad reach it from the first frame.
void PlayerInventory::Start() {
    InventoryManager::inst();
}

void PlayerInventory::OnDestroy() {
    // Clears the cache only if it points at this instance, so destroying another one leaves the
    // cached one in place.
    if (Cached().get() == this) Cached().Reset();
}

void PlayerInventory::AddItem(engine::Object& obj) {
    if (obj.CompareTag("Soup"))
        ++numSoups;
    else if (obj.CompareTag("Muffin"))
        ++numMuffins;
    else if (obj.CompareTag("Health"))
        ++numApples;
}

void PlayerInventory::PickedUpPowerup(engine::Object& powerup) {
    const PowerupScript* pu = powerup.GetComponent<PowerupScript>();
    if (!pu) {
        engine::Log::Info("PlayerInventory: \"" + powerup.path() +
                          "\" is tagged Powerup but carries no PowerupScript; nothing picked up");
        return;
    }
    if (InventoryManager* manager = InventoryManager::inst()) manager->PickedUpPowerup(*pu);
}

// Analytics hears only of uses that worked. "Health" with full lives returns false, sends nothing
// and keeps the apple.
bool PlayerInventory::UseItem(std::string_view tag) {
    bool used = tag == "Soup"     ? UseSoup()
                : tag == "Muffin" ? UseMuffin()
                : tag == "Health" ? UseApple()
                                  : false;
    if (used) SendAnalytics(tag);
    return used;
}

bool PlayerInventory::UseSoup() {
    PlayerCharacter* c = player.get();
    // Everything that could refuse is tested before the sound and the change, so a soup that
    // cannot act is neither heard nor spent. UseMuffin has the same shape with the fat test
    // reversed.
    if (numSoups < 1 || !c || !c->GetFat()) return false;
    SoundManager::Play(useSoup, gameObject());
    c->SetFat(false);
    --numSoups;
    return true;
}

bool PlayerInventory::UseMuffin() {
    PlayerCharacter* c = player.get();
    if (numMuffins < 1 || !c || c->GetFat()) return false;
    SoundManager::Play(useMuffin, gameObject());
    c->SetFat(true);
    --numMuffins;
    return true;
}

bool PlayerInventory::UseApple() {
    PlayerCharacter* c = player.get();
    // Full lives are ruled out beforehand because the result of AddHealth is not looked at below,
    // and the apple is spent regardless.
    if (numApples < 1 || !c || c->HasFullLives()) return false;
    SoundManager::Play(useApple, gameObject());
    c->AddHealth();
    --numApples;
    return true;
}

void PlayerInventory::SendAnalytics(std::string_view item) const {
    // Play in the editor sends no events and writes no log line.
    if (engine::Application::isEditor()) return;
    int level = engine::SceneManager::GetActiveSceneBuildIndex();
    engine::Log::Info("ANALITIKA: Saljem " + std::string(item) + ":LevelNumber:" + std::to_string(level));
    engine::Analytics::CustomEvent(item, {{"LevelNumber", engine::Value(level)}});
}

// Touches only the pick-up counts; the keys need RemoveAllKeys.
void PlayerInventory::ResetInventory() {
    numApples = numSoups = numMuffins = 0;
}

bool PlayerInventory::HasKey(int type) const {
    return std::any_of(keys.begin(), keys.end(), [type](const KeyEntry& k) { return k.keyType == type; });
}

void PlayerInventory::AddKey(int type) {
    keys.push_back({type});
}

void PlayerInventory::RemoveKey(int type) {
    // After a type 2 key was added twice, one call removes both entries, and HasKey(2) is false.
    std::erase_if(keys, [type](const KeyEntry& k) { return k.keyType == type; });
}

std::vector<int> PlayerInventory::GetAllKeys() const {
    std::vector<int> held;
    // Walking the types and not the entries sorts the result and drops duplicates: keys 3, 1, 3
    // give 1, 3. A type above keysMaxIndex is left out.
    for (int type = 0; type <= keysMaxIndex; ++type) {
        if (!HasKey(type)) continue;
        engine::Log::Info("saving key:" + std::to_string(type));
        held.push_back(type);
    }
    return held;
}

// Adds to the keys already held and clears nothing: setting 1, 3 while holding 1 leaves 1, 1, 3. A
// caller that wants to replace the keys must call RemoveAllKeys first.
void PlayerInventory::SetAllKeys(const std::vector<int>& list) {
    for (int type : list) {
        engine::Log::Info("adding key:" + std::to_string(type));
        AddKey(type);
    }
}

} // namespace game
