#pragma once
// Checkpoint: a place in a level (tag "Checkpoint", a trigger volume and an animation controller
// with the trigger "LightUp") that the player lights with a match while standing in it. Lighting
// takes a snapshot of the level; a later death restores the checkpoint lit last: the character is
// put back with the items, keys, size and collected carrots and ingredients it had, and every
// snapshotted object returns to its state at the moment of lighting. Snapshots live in memory for
// the current play of the level only.
//
// What a snapshot takes, offered in this order (active objects of the scene only): the object of
// every physics body (the character among them), then of every GameButtonToggle, GameButton, Door,
// FatDestroy, TextTrigger, Key, Carrot and SecretIngredient, then every object tagged "Health",
// "Muffin" and "Soup". The mechanism types are matched by their registered names, so they take part
// as soon as they exist. Left out: objects beyond 990 units from the origin on either axis, objects
// carrying IgnoreCheckpoint, objects holding a DropBorn (falling drops), objects kept across scene
// loads (they are not the level's). An object carrying HasParent is taken as its parent; one that
// holds a FatDestroy is taken as its parent, after the box content it hides.
//
// Hidden copies: each snapshotted object (but the character) gets a copy, inactive from the start,
// under the checkpoint's own "SaveRoot" object. The copy is built staged and joins the scene
// inactive, so none of its components wakes up: nothing runs on a hidden copy. A component that
// has to tell one apart finds "SaveRoot" as its topmost ancestor's name.
//
// Restoring copies each hidden copy's state into the live object (Cpy): the object's tag, layer and
// placement, and per component the public fields its own class declares (buttons only their
// `state` and `alreadyUsed`). Only objects removed since the lighting are made again, from their
// hidden copy, which stays for the next restore. A checkpoint lights once and can be restored any
// number of times; the copies stay until the level is left or the checkpoint goes.
#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StateCopy.h"
#include "game/checkpoints/ObjectPair.h"
#include "game/checkpoints/SnapshotList.h"
#include "game/economy/CheckpointLight.h"
#include "game/player/HealthTargets.h"
#include "game/progress/SaveStateExt.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

class Checkpoint : public engine::Behaviour, public RespawnPoint, public CheckpointLight {
public:
    static constexpr const char* saveRootName = "SaveRoot";

    bool hasSavePosition = false;
    float timeSaved = -std::numeric_limits<float>::infinity(); // game time of lighting
    std::vector<ObjectPair> clones;
    std::vector<engine::Ref<SaveStateExt>> saves; // told to save and load their own state
    engine::Vec3 playerPosition;
    int playerNumApples = 0;
    int playerNumMuffins = 0;
    int playerNumSoups = 0;
    bool isPlayerFat = false;
    std::vector<int> keys;     // key types the character held
    std::vector<int> carrotSS; // copies of the collected carrot and secret ingredient IDs
    std::vector<int> secretSS;
    engine::Ref<engine::Object> saveRoot; // this checkpoint's holder of hidden copies
    engine::AudioClipAsset sound;         // played on lighting

    // Which members the state copy takes: the public fields a component's own class declares
    // (CopyComponentState's rule), and of a GameButton or GameButtonToggle only `state` and
    // `alreadyUsed`, so a restored button is switched back while its wiring stays live.
    static const engine::FieldFilter flags;

    // Lights the checkpoint and takes the snapshot; false, and nothing happens, when it was lit
    // before (the caller keeps its match).
    bool SavePosition();
    // Puts the level back as it was at lighting; false when the checkpoint was never lit.
    bool LoadPosition() override;
    bool HasSavePosition() const override { return hasSavePosition; }
    // The matches item, used while the character stands in this checkpoint.
    bool LightWithMatches() override { return SavePosition(); }

    // Of the scene's active checkpoints that hold a snapshot, the one lit last (on equal times the
    // first found); null when none does.
    static Checkpoint* GetLatestCheckpoint(engine::World& world);

    // The steps of lighting and restoring.
    void AddToList(SnapshotList& listToClone, engine::Object& obj);
    void CloneObjects(const SnapshotList& listToClone);
    static void Cpy(engine::Object& original, const engine::Object& clone);
    static void CopyComponent(engine::Component& destination, const engine::Component& source);

    // A debugging aid: logs the given list of IDs next to the saved carrots.
    void PrintList(const std::vector<int>& lst) const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<Checkpoint>& f);

private:
    void OfferSceneObjects(SnapshotList& list);
    void TakePlayer(engine::Object& player);
    void RestorePlayer(engine::Object& player) const;
    void CopyHidden(engine::Object& obj);
    void Restore(ObjectPair& pair) const;

    int offerDepth_ = 0; // box contents being offered inside one another
};

} // namespace game
