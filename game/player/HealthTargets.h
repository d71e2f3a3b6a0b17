#pragma once
// What the character's health and contacts call in parts of the game that are not built yet, or
// that sit in folders above the player's: the HUD (game/ui), the inventory (game/economy), the
// checkpoint lit last (game/checkpoints), the skin panel of the gold shop (game/economy) and the
// damage overlay (game/ui). The player's folder owns these small interfaces; the real parts implement
// them and register with their world's HealthTargets when they are made, and until then:
//   - without the HUD (GameUI) its calls do nothing: a world with no screens, such as a test room,
//     plays on without them;
//   - the inventory is answered by a stand-in that only counts the calls, so their effect can be
//     seen (replaced by PlayerInventory and InventoryManager);
//   - until a checkpoint is lit every death reloads the level (each lighting registers the scene's
//     latest Checkpoint, Checkpoint::GetLatestCheckpoint);
//   - the skin panel is the gold shop's SkinPanel; the shop holds the balance and must exist from
//     the first frame anyway, so a level start with none registered makes the shop from its
//     template "PurchaseManager" by name, and its panel puts the chosen skin on.
// One per world, so every world starts with fresh stand-ins.
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"

namespace engine {
class Object;
}

namespace game {

// The HUD: the black transition screen of a respawn, the item button's countdown and the coin
// counter's animation.
class HudCalls {
public:
    virtual ~HudCalls() = default;
    virtual void ShowTransitionScreen(float time) = 0;
    virtual void HideTransitionScreen(float time) = 0;
    virtual void DoTimer(float duration, bool realTime) = 0;
    virtual void CoinAnimation(int count) = 0;
};

// The carried items: counts of muffins, soups and apples (PlayerInventory) and power-ups
// (InventoryManager, given the power-up's object).
class InventoryCalls {
public:
    virtual ~InventoryCalls() = default;
    virtual void ResetInventory() = 0;
    virtual void AddItem(engine::Object& pickup) = 0;
    virtual void PickedUpPowerup(engine::Object& powerup) = 0;
};

// The checkpoint lit last.
class RespawnPoint {
public:
    virtual ~RespawnPoint() = default;
    virtual bool HasSavePosition() const = 0;
    // Restores the level's saved state and puts the character back through ResetPlayer; false
    // when there was nothing to restore.
    virtual bool LoadPosition() = 0;
};

// The skin panel: applies the skin stored as selected when a level starts.
class SkinPanelCalls {
public:
    virtual ~SkinPanelCalls() = default;
    virtual void StartNewLevel() = 0;
};

// The full-screen damage flash (DamageCanvas, made from its template by name).
class DamageOverlay {
public:
    virtual ~DamageOverlay() = default;
    virtual void ShowDamageFor(float time) = 0;
};

// What the HUD's calls reach while no HUD is registered.
class NoHud final : public HudCalls {
public:
    void ShowTransitionScreen(float) override {}
    void HideTransitionScreen(float) override {}
    void DoTimer(float, bool) override {}
    void CoinAnimation(int) override {}
};

class InventoryStandInCounts final : public InventoryCalls {
public:
    void ResetInventory() override { ++resets; }
    void AddItem(engine::Object&) override { ++itemsAdded; }
    void PickedUpPowerup(engine::Object&) override { ++powerups; }

    int resets = 0, itemsAdded = 0, powerups = 0;
};

class HealthTargets : public engine::Service {
public:
    explicit HealthTargets(engine::World&) {}
    static HealthTargets& Of(engine::World& world) { return world.GetService<HealthTargets>(); }

    HudCalls& hud() {
        HudCalls* real = hud_.get();
        return real ? *real : noHud_;
    }
    InventoryCalls& inventory() {
        InventoryCalls* real = inventory_.get();
        return real ? *real : inventoryStandIn;
    }
    // Null while none is registered.
    RespawnPoint* latestCheckpoint() const { return checkpoint_.get(); }
    // The registered skin panel, else the one of the gold shop made now; null when the shop's
    // template cannot be made (logged).
    SkinPanelCalls* skinPanel() {
        if (!skinPanel_) SingletonByName("PurchaseManager", "PurchaseManager");
        return skinPanel_.get();
    }

    // Called by the real parts (components) when they are made, and by a checkpoint when it is
    // lit; each is forgotten once its component goes.
    void Register(const HudCalls& hud) { hud_.Reset(&hud); }
    void Register(const InventoryCalls& inventory) { inventory_.Reset(&inventory); }
    void SetLatestCheckpoint(const RespawnPoint* checkpoint) { checkpoint_.Reset(checkpoint); }
    void Register(const SkinPanelCalls& panel) { skinPanel_.Reset(&panel); }

    InventoryStandInCounts inventoryStandIn;

private:
    NoHud noHud_;
    engine::Ref<HudCalls> hud_;
    engine::Ref<InventoryCalls> inventory_;
    engine::Ref<RespawnPoint> checkpoint_;
    engine::Ref<SkinPanelCalls> skinPanel_;
};

} // namespace game
