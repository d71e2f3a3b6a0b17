#include "game/checkpoints/Checkpoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCollisions.h"
#include "game/progress/HasParent.h"
#include "game/progress/IgnoreCheckpoint.h"
#include "game/progress/ScoreKeeping.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

BRIMBLE_COMPONENT(Checkpoint);

namespace {

// Objects farther than this from the origin, on either axis, are parked out of play (screens,
// spare parts) and never snapshotted.
constexpr float kReach = 990;

// What a snapshot offers after the physics bodies, in order: components by registered type name
// (the mechanisms are matched by name, whichever folder they live in), then objects by tag.
constexpr std::array<std::string_view, 8> kSnapshotTypes = {"GameButtonToggle", "GameButton",      "Door",
                                                            "FatDestroy",       "TextTrigger",     "Key",
                                                            "Carrot",           "SecretIngredient"};
constexpr std::array<std::string_view, 3> kSnapshotTags = {"Health", "Muffin", "Soup"};
constexpr size_t kGroups = 1 + kSnapshotTypes.size() + kSnapshotTags.size();

// How deep box contents may nest inside breakable parts before the offer gives up (a loop in the
// level data would otherwise never end).
constexpr int kMaxOfferDepth = 16;

// The component type registered under a name, or null while no such component exists. Types
// register before the game starts, so the answer never changes and is looked up once per name.
using Type = const engine::TypeInfo*;
Type RegisteredType(std::string_view typeName) {
    return engine::ComponentRegistry::Find(typeName);
}

// The component types a snapshot looks for by name, in the order they are offered, and the two it
// looks for inside an offered object.
struct SnapshotTypes {
    std::array<Type, kSnapshotTypes.size()> offered{};
    Type rigidbody = engine::ComponentRegistry::InfoOf(typeid(engine::Rigidbody));
    Type dropBorn = RegisteredType("DropBorn");
    Type fatDestroy = RegisteredType("FatDestroy");
    Type gameButton = RegisteredType("GameButton");
    Type gameButtonToggle = RegisteredType("GameButtonToggle");

    SnapshotTypes() {
        for (size_t i = 0; i < offered.size(); ++i) offered[i] = RegisteredType(kSnapshotTypes[i]);
    }
    static const SnapshotTypes& Get() {
        static const SnapshotTypes types;
        return types;
    }
};

// A component keeps its registry entry once attached, so comparing entries costs no name
// comparison; a component of an unregistered type has none and is compared by its type_info.
bool IsType(const engine::Component& c, Type type) {
    return type && c.typeInfo() == type;
}

bool SameType(const engine::Component& a, const engine::Component& b) {
    Type ta = a.typeInfo(), tb = b.typeInfo();
    if (ta || tb) return ta == tb;
    return typeid(a) == typeid(b);
}

// The first component of that type on o or its active descendants; none of a type not registered.
engine::Component* FindInChildren(const engine::Object& o, Type type) {
    if (!type) return nullptr;
    for (const auto& c : o.components())
        if (IsType(*c, type)) return c.get();
    for (engine::Object* child : o.transform().children())
        if (child->activeInHierarchy())
            if (engine::Component* c = FindInChildren(*child, type)) return c;
    return nullptr;
}

// The object a breakable part's box content names as its `parent` (FatDestroy.inBoxObject).
engine::Object* BoxContentParent(engine::Component& fatDestroy) {
    engine::Value inBox;
    std::string error;
    if (!engine::GetField(fatDestroy, "inBoxObject", inBox, error) || !inBox.IsRef()) return nullptr;
    engine::EngineObject* content = inBox.AsRef().Get();
    engine::Component* holder = dynamic_cast<engine::Component*>(content);
    if (!holder)
        if (engine::Object* o = engine::ObjectOf(content))
            for (const auto& c : o->components())
                if (c->typeInfo() && c->typeInfo()->FindField("parent")) {
                    holder = c.get();
                    break;
                }
    engine::Value parent;
    if (!holder || !engine::GetField(*holder, "parent", parent, error) || !parent.IsRef()) return nullptr;
    return engine::ObjectOf(parent.AsRef().Get());
}

// Where a fault in the level data is: `scene "Level07" object "Boxes/Box2"`.
std::string Where(const engine::Object& o) {
    return "scene \"" + o.world().sceneName + "\" object \"" + o.path() + "\"";
}

void CallByName(engine::Component& c, const char* method) {
    std::string error;
    if (!engine::CallMethod(c, method, {}, error))
        engine::Log::Error("Checkpoint: " + Where(c.gameObject()) + " " + method + ": " + error,
                           &c.gameObject());
}

bool IsButton(const engine::Component& c) {
    const SnapshotTypes& types = SnapshotTypes::Get();
    return IsType(c, types.gameButton) || IsType(c, types.gameButtonToggle);
}

} // namespace

const engine::FieldFilter Checkpoint::flags = [](const engine::Component& destination,
                                                 std::string_view field) {
    return !IsButton(destination) || field == "state" || field == "alreadyUsed";
};

void Checkpoint::Describe(engine::Fields<Checkpoint>& f) {
    f.Public("hasSavePosition", &Checkpoint::hasSavePosition)
        .Public("timeSaved", &Checkpoint::timeSaved)
        .Public("clones", &Checkpoint::clones)
        .Public("saves", &Checkpoint::saves)
        .Public("playerPosition", &Checkpoint::playerPosition)
        .Public("playerNumApples", &Checkpoint::playerNumApples)
        .Public("playerNumMuffins", &Checkpoint::playerNumMuffins)
        .Public("playerNumSoups", &Checkpoint::playerNumSoups)
        .Public("isPlayerFat", &Checkpoint::isPlayerFat)
        .Public("keys", &Checkpoint::keys)
        .Public("carrotSS", &Checkpoint::carrotSS)
        .Public("secretSS", &Checkpoint::secretSS)
        .Public("saveRoot", &Checkpoint::saveRoot)
        .Public("sound", &Checkpoint::sound)
        .Method("SavePosition", &Checkpoint::SavePosition)
        .Method("LoadPosition", &Checkpoint::LoadPosition);
}

void Checkpoint::Awake() {
    saveRoot.Reset(&world().CreateObject(saveRootName));
}

// The hidden copies go with their checkpoint.
void Checkpoint::OnDestroy() {
    if (engine::Object* root = saveRoot.get(); root && !root->destroyRequested()) world().Destroy(*root);
}

Checkpoint* Checkpoint::GetLatestCheckpoint(engine::World& world) {
    std::vector<Checkpoint*> all;
    world.FindObjectsOfType(all);
    Checkpoint* latest = nullptr;
    for (Checkpoint* c : all)
        if (c->hasSavePosition && (!latest || c->timeSaved > latest->timeSaved)) latest = c;
    return latest;
}

// ---- lighting -------------------------------------------------------------------------------

bool Checkpoint::SavePosition() {
    if (hasSavePosition) return false;
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>())
        animator->SetTrigger("LightUp");
    clones.clear();
    saves.clear();
    SoundManager::Play(sound, gameObject(), 1);
    if (!saveRoot) saveRoot.Reset(&world().CreateObject(saveRootName)); // removed by a scene script

    SnapshotList list;
    OfferSceneObjects(list);
    CloneObjects(list);

    std::vector<SaveStateExt*> own;
    world().FindObjectsOfType(own);
    for (SaveStateExt* s : own) {
        saves.emplace_back(s);
        s->SaveState();
    }
    hasSavePosition = true;
    timeSaved = world().clock().time;
    HealthTargets::Of(world()).SetLatestCheckpoint(GetLatestCheckpoint(world()));
    return true;
}

// One walk over the active scene sorts the candidates into their groups; the groups are then
// offered in order, each in scene order.
void Checkpoint::OfferSceneObjects(SnapshotList& list) {
    const SnapshotTypes& types = SnapshotTypes::Get();
    std::array<std::vector<engine::Object*>, kGroups> groups;
    auto sort = [&](auto& self, engine::Object& o) -> void {
        for (const auto& c : o.components()) {
            const Type type = c->typeInfo();
            if (!type) continue;
            if (type == types.rigidbody) {
                groups[0].push_back(&o);
                continue;
            }
            for (size_t i = 0; i < types.offered.size(); ++i)
                if (type == types.offered[i]) groups[1 + i].push_back(&o);
        }
        for (size_t i = 0; i < kSnapshotTags.size(); ++i)
            if (o.tag == kSnapshotTags[i]) groups[1 + kSnapshotTypes.size() + i].push_back(&o);
        for (engine::Object* child : o.transform().children())
            if (child->activeInHierarchy()) self(self, *child);
    };
    for (engine::Object* root : world().roots())
        if (root->activeInHierarchy() && !root->keptAcrossLoads()) sort(sort, *root);
    size_t offered = 0;
    for (const auto& group : groups) offered += group.size();
    list.Reserve(offered);
    for (const auto& group : groups)
        for (engine::Object* o : group) AddToList(list, *o);
}

void Checkpoint::AddToList(SnapshotList& listToClone, engine::Object& obj) {
    if (listToClone.Contains(obj)) return;
    engine::Vec3 p = obj.transform().position();
    if (p.x > kReach || p.x < -kReach || p.y > kReach || p.y < -kReach) return;
    const SnapshotTypes& types = SnapshotTypes::Get();
    if (FindInChildren(obj, types.dropBorn) || obj.GetComponent<IgnoreCheckpoint>()) return;

    engine::Object* parent = obj.transform().parent();
    if (obj.GetComponent<HasParent>()) {
        if (parent)
            listToClone.Add(*parent);
        else
            engine::Log::Error("Checkpoint: " + Where(obj) +
                                   " carries HasParent but has no parent object; it is not snapshotted",
                               &obj);
        return;
    }
    engine::Component* fatDestroy = FindInChildren(obj, types.fatDestroy);
    if (!fatDestroy) {
        listToClone.Add(obj);
        return;
    }
    CallByName(*fatDestroy, "SaveForChekpoint");
    if (engine::Object* content = BoxContentParent(*fatDestroy)) {
        if (offerDepth_ < kMaxOfferDepth) {
            ++offerDepth_;
            AddToList(listToClone, *content);
            --offerDepth_;
        } else {
            engine::Log::Error("Checkpoint: " + Where(obj) + ": box contents nest too deep (a loop?)", &obj);
        }
    }
    if (parent)
        listToClone.Add(*parent);
    else
        engine::Log::Error("Checkpoint: " + Where(obj) +
                               " holds a FatDestroy but has no parent object; the level must give it one",
                           &obj);
}

void Checkpoint::CloneObjects(const SnapshotList& listToClone) {
    clones.reserve(clones.size() + listToClone.objects().size());
    for (engine::Object* obj : listToClone.objects()) {
        if (obj->CompareTag("Player"))
            TakePlayer(*obj);
        else
            CopyHidden(*obj);
    }
}

// Built staged and joined inactive: no component of the copy wakes up.
void Checkpoint::CopyHidden(engine::Object& obj) {
    engine::Object& copy = engine::CloneStaged(obj);
    copy.SetActive(false);
    world().Commit(copy, saveRoot.get());
    copy.transform().SetPosition(obj.transform().position());
    copy.transform().SetRotation(obj.transform().rotation());
    clones.push_back({obj, copy});
}

void Checkpoint::TakePlayer(engine::Object& player) {
    playerPosition = player.transform().position();
    if (const auto* inventory = player.GetComponent<PlayerInventory>()) {
        playerNumApples = inventory->numApples;
        playerNumMuffins = inventory->numMuffins;
        playerNumSoups = inventory->numSoups;
        keys = inventory->GetAllKeys();
    }
    if (auto* character = player.GetComponent<PlayerCharacter>()) {
        isPlayerFat = character->GetFat();
        character->SetLives(character->maxLives); // lighting a checkpoint heals fully
    }
    if (const auto* score = player.GetComponent<ScoreKeeping>()) {
        engine::Log::Info("getting list, count:" + std::to_string(score->carrotCount()));
        carrotSS = score->GetMainIgredientsCollected();
        secretSS = score->GetSecretIgredientsCollected();
    }
}

// ---- restoring ------------------------------------------------------------------------------

bool Checkpoint::LoadPosition() {
    if (!hasSavePosition) return false;
    if (engine::Object* player = world().FindWithTag("Player"))
        RestorePlayer(*player);
    else
        engine::Log::Info("Checkpoint: " + Where(gameObject()) +
                          ": no object tagged \"Player\"; only the level's objects are restored");
    for (ObjectPair& pair : clones) Restore(pair);
    for (const auto& s : saves)
        if (SaveStateExt* own = s.get()) own->LoadState();
    return true;
}

// The checkpoint's own lists are copied, never handed out, so it can be restored again.
void Checkpoint::RestorePlayer(engine::Object& player) const {
    if (auto* character = player.GetComponent<PlayerCharacter>())
        character->ResetPlayer(playerPosition, isPlayerFat);
    if (auto* contacts = player.GetComponent<PlayerCollisions>()) contacts->ResetOnCheckpointLoad();
    if (auto* inventory = player.GetComponent<PlayerInventory>()) {
        inventory->numApples = playerNumApples;
        inventory->numSoups = playerNumSoups;
        inventory->numMuffins = playerNumMuffins;
        inventory->RemoveAllKeys();
        inventory->SetAllKeys(keys);
    }
    if (auto* score = player.GetComponent<ScoreKeeping>()) {
        score->SetMainIgredientsCollected(carrotSS);
        score->SetSecretIgredientsCollected(secretSS);
        score->ResetEverything();
    }
}

void Checkpoint::Restore(ObjectPair& pair) const {
    const engine::Object* hidden = pair.clone.get();
    if (!hidden) return; // its holder was removed: nothing to restore from
    const engine::Transform& from = hidden->transform();
    engine::Object* live = pair.original.get();
    if (!live || live->destroyRequested()) {
        engine::Object& made = engine::Instantiate(*hidden, from.position(), from.rotation());
        made.SetActive(true);
        pair.original.Reset(&made);
        return;
    }
    Cpy(*live, *hidden);
    live->transform().SetParent(nullptr);
    live->transform().SetPosition(from.position());
    live->transform().SetRotation(from.rotation());
    live->SetActive(true);
}

// Components are matched by type and order: the second collider of the copy onto the second
// collider of the live object.
void Checkpoint::Cpy(engine::Object& original, const engine::Object& clone) {
    engine::CopyObjectState(original, clone);
    const auto& from = clone.components();
    const auto& to = original.components();
    for (size_t i = 0; i < from.size(); ++i) {
        const engine::Component& source = *from[i];
        size_t rank = 0;
        for (size_t j = 0; j < i; ++j)
            if (SameType(*from[j], source)) ++rank;
        for (const auto& candidate : to)
            if (SameType(*candidate, source) && rank-- == 0) {
                CopyComponent(*candidate, *from[i]);
                break;
            }
    }
    original.SetActive(true);
    if (engine::Component* fatDestroy = FindInChildren(original, SnapshotTypes::Get().fatDestroy))
        CallByName(*fatDestroy, "OnCheckpoint");
}

// Only a button needs the filter; every other component takes all its fields, as flags says.
void Checkpoint::CopyComponent(engine::Component& destination, const engine::Component& source) {
    static const engine::FieldFilter takeAll;
    engine::CopyComponentState(destination, source, IsButton(destination) ? flags : takeAll);
}

// ---- debugging ------------------------------------------------------------------------------

void Checkpoint::PrintList(const std::vector<int>& lst) const {
    std::string text = "carrots:from:[";
    for (size_t i = 0; i < lst.size(); ++i) text += (i ? ", " : "") + std::to_string(lst[i]);
    text += "]::";
    for (int id : carrotSS) text += std::to_string(id) + ",";
    engine::Log::Info(text + ".");
}

} // namespace game
