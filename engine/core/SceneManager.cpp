/*
 * Carries a scene load from request to switch. A request is resolved at once to a name and build
 * index and put in pending_, which holds a single load; the world stays as it is until the
 * SceneSwitch hook runs. The hook takes a blocking load from file to switch in one call and moves
 * an async one on by one step per call. Both go through Begin, the builder's Finish and Switch in
 * that order, so a failure on the way leaves the current scene alone.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Value.h"

#include <algorithm>

namespace engine {
namespace {

// Share of the progress bar for reading and parsing, and for staging objects; the switch is the rest.
constexpr float kParsed = 0.1f;
constexpr float kStaged = 0.9f;

std::string SceneFilePath(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

} // namespace

// A null builder means the file has not been read yet; StepAsync tells its first step by that.
struct SceneManager::Pending {
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op; // null for LoadScene
    std::unique_ptr<SceneBuilder> builder;
};

SceneManager::SceneManager(World& world) : world_(world) {
    hook_ = world_.AddHook(Phase::SceneSwitch, [this] { OnSceneSwitch(); });
}

// The hook captures this, so it must not outlive the manager.
SceneManager::~SceneManager() {
    world_.RemoveHook(hook_);
}

void SceneManager::ReadBuildList() {
    // Set before the read, so a failed list is not read again: the error is logged once and the
    // list stays empty.
    buildListRead_ = true;
    std::string text, error;
    Value v;
    if (!Assets::Read("build.json", text)) {
        Log::Error("build list: no file build.json in the assets folder");
        return;
    }
    if (!ParseJson(text, v, error)) {
        Log::Error("build list \"build.json\": malformed JSON: " + error);
        return;
    }
    const Value* scenes = v.Find("scenes");
    if (!scenes || !scenes->IsArray()) {
        Log::Error("build list \"build.json\": expected {\"scenes\": [names...]}");
        return;
    }
    // Gathered aside and moved in at the end, so one bad entry leaves the list empty, not cut
    // short with shifted indices.
    std::vector<std::string> names;
    for (const Value& s : scenes->AsArray()) {
        if (!s.IsString() || !IsValidAssetName(s.AsString())) {
            Log::Error("build list \"build.json\" entry #" + std::to_string(names.size() + 1) +
                       ": expected a scene name, got " + s.KindName());
            return;
        }
        names.push_back(s.AsString());
    }
    buildList_ = std::move(names);
}

const std::vector<std::string>& SceneManager::buildList() {
    if (!buildListRead_) ReadBuildList();
    return buildList_;
}

// With duplicates the first position wins: in A, B, A the name A gives 0, though loading index 2
// still reports 2.
int SceneManager::BuildIndexOf(std::string_view name) {
    auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : int(it - list.begin());
}

bool SceneManager::Resolve(int buildIndex, std::string& name, std::string& error) {
    // buildList() reads the list on first use, which is why buildList_ can be indexed directly
    // below.
    int count = int(buildList().size());
    if (buildIndex < 0 || buildIndex >= count) {
        error = "LoadScene: build index " + std::to_string(buildIndex) +
                " is out of range (the build list has " + std::to_string(count) + " scenes)";
        return false;
    }
    name = buildList_[size_t(buildIndex)];
    return true;
}

// A scene whose file exists but is not in the build list is accepted, with index -1. The overload
// by index does not look for the file, so a missing one only fails later, in Begin.
bool SceneManager::Resolve(std::string_view name, int& buildIndex, std::string& error) {
    if (!IsValidAssetName(name) || Assets::Find(SceneFilePath(name)).empty()) {
        error = "LoadScene: no scene \"" + std::string(name) + "\" (no file " + SceneFilePath(name) + ")";
        return false;
    }
    buildIndex = BuildIndexOf(name);
    return true;
}

void SceneManager::Queue(std::string name, int buildIndex, std::shared_ptr<AsyncOperation> op) {
    // The caller may still hold the replaced operation, so it is completed with an error here. A
    // replaced blocking load is dropped without a message.
    if (pending_ && pending_->op) {
        pending_->op->error = "replaced by a later load of \"" + name + "\"";
        pending_->op->replaced = true;
        pending_->op->isDone = true;
    }
    // Frees the earlier request together with anything its builder had staged.
    pending_ = std::make_unique<Pending>();
    pending_->name = std::move(name);
    pending_->buildIndex = buildIndex;
    pending_->op = std::move(op);
}

// Gives the caller a finished operation instead of null; a load already waiting is not disturbed.
std::shared_ptr<const AsyncOperation> SceneManager::Refused(const std::string& error) {
    Log::Error(error);
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    op->error = error;
    return op;
}

void SceneManager::Load(int buildIndex) {
    std::string name, error;
    if (!Resolve(buildIndex, name, error)) return Log::Error(error);
    Queue(std::move(name), buildIndex, nullptr);
}

void SceneManager::Load(std::string_view name) {
    int index = -1;
    std::string error;
    if (!Resolve(name, index, error)) return Log::Error(error);
    Queue(std::string(name), index, nullptr);
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadAsync(int buildIndex) {
    std::string name, error;
    if (!Resolve(buildIndex, name, error)) return Refused(error);
    auto op = std::make_shared<AsyncOperation>();
    Queue(std::move(name), buildIndex, op);
    return op;
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    int index = -1;
    std::string error;
    if (!Resolve(name, index, error)) return Refused(error);
    auto op = std::make_shared<AsyncOperation>();
    Queue(std::string(name), index, op);
    return op;
}

// Leaves progress where it stopped and does not clear pending_; that is up to the caller.
void SceneManager::Fail(Pending& p, const std::string& error) {
    Log::Error(error);
    if (p.op) {
        p.op->error = error;
        p.op->isDone = true;
    }
}

// Reads and parses the file; false (with the error logged) when it is refused.
bool SceneManager::Begin(Pending& p) {
    std::string text;
    if (!Assets::Read(SceneFilePath(p.name), text)) {
        Fail(p, "scene \"" + p.name + "\": cannot read " + SceneFilePath(p.name));
        return false;
    }
    // The builder stays set even when Parse fails, so the caller must drop the request, or the
    // next step would take it for a parsed one.
    p.builder = std::make_unique<SceneBuilder>(world_, FileKind::Scene, p.name);
    if (p.builder->Parse(text)) return true;
    Fail(p, p.builder->error());
    return false;
}

void SceneManager::Switch(Pending& p) {
    std::vector<Object*> roots = p.builder->TakeRoots();
    world_.ClearScene();
    // Set between clearing and committing: OnDestroy of the old objects still reads the old
    // scene's name and index, Awake of the new ones reads the new.
    world_.sceneName = p.name;
    world_.sceneBuildIndex = p.buildIndex;
    CommitRoots(world_, roots);
    world_.BroadcastSceneLoaded(p.buildIndex);
    // Completed last, so code run by the switch still sees the operation as unfinished.
    if (p.op) {
        p.op->progress = 1;
        p.op->isDone = true;
    }
}

void SceneManager::OnSceneSwitch() {
    if (!pending_) return;
    if (pending_->op) return StepAsync();
    // taken out first: hooks run by the switch may ask for the next load
    auto p = std::move(pending_);
    if (!Begin(*p)) return;
    if (!p->builder->Finish()) return Fail(*p, p->builder->error());
    Switch(*p);
}

// One step per frame: read and parse, then stage, then switch. With 150 objects at 64 a frame,
// that is one frame to parse, three to stage (64, 64, 22) and a fifth to switch.
void SceneManager::StepAsync() {
    Pending& p = *pending_;
    if (!p.builder) {
        if (Begin(p))
            p.op->progress = kParsed;
        else
            pending_.reset();
        return;
    }
    SceneBuilder& b = *p.builder;
    if (b.built()) {
        // Emptied before the switch, since a load requested during it would otherwise mark this
        // operation replaced and free it while in use.
        auto done = std::move(pending_);
        return Switch(*done);
    }
    // At least one object is staged per frame, so a zero or negative objectsPerFrame cannot stall
    // the load. Finish runs in the same frame as the last Build, while the old scene can still be
    // kept.
    if (!b.Build(std::max(1, objectsPerFrame)) || (b.built() && !b.Finish())) {
        // The error text belongs to the builder, so it is passed on before the reset destroys it.
        Fail(p, b.error());
        pending_.reset();
        return;
    }
    // With half the objects staged this gives 0.1 + 0.8 * 0.5 = 0.5; Switch makes the jump from
    // 0.9 to 1.
    p.op->progress = kParsed + (kStaged - kParsed) * b.progress();
}

namespace {
SceneManager* Current(const char* what) {
    World* w = World::Current();
    if (!w) Log::Error(std::string("SceneManager::") + what + ": no world");
    return w ? &w->GetService<SceneManager>() : nullptr;
}
} // namespace

void SceneManager::LoadScene(int buildIndex) {
    if (SceneManager* m = Current("LoadScene")) m->Load(buildIndex);
}
void SceneManager::LoadScene(std::string_view name) {
    if (SceneManager* m = Current("LoadScene")) m->Load(name);
}
std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager* m = Current("LoadSceneAsync");
    return m ? m->LoadAsync(buildIndex)
             : std::make_shared<const AsyncOperation>(AsyncOperation{0, true, "no world"});
}
std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    SceneManager* m = Current("LoadSceneAsync");
    return m ? m->LoadAsync(name)
             : std::make_shared<const AsyncOperation>(AsyncOperation{0, true, "no world"});
}
int SceneManager::sceneCountInBuildSettings() {
    SceneManager* m = Current("sceneCountInBuildSettings");
    return m ? int(m->buildList().size()) : 0;
}
// Unlike a load, an index out of range is not logged here.
std::string SceneManager::SceneNameOf(int buildIndex) {
    SceneManager* m = Current("SceneNameOf");
    if (!m || buildIndex < 0 || buildIndex >= int(m->buildList().size())) return {};
    return m->buildList()[size_t(buildIndex)];
}
std::string SceneManager::GetActiveSceneName() {
    World* w = World::Current();
    return w ? w->sceneName : std::string();
}
// -1 stands both for no world and for a scene loaded from outside the build list.
int SceneManager::GetActiveSceneBuildIndex() {
    World* w = World::Current();
    return w ? w->sceneBuildIndex : -1;
}

} // namespace engine
