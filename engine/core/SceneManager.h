#pragma once
// SceneManager: the build list and scene switches.
//
// assets/build.json lists the indexed scenes in build order ({"scenes": ["MainMenu", "Level01"]};
// the position is the build index); other scenes under assets/scenes/ load by name with build
// index -1. A switch happens at the end of the frame (Phase::SceneSwitch): the new file is read
// and staged first, so a file that is refused leaves the current scene running; then every root
// not kept across loads is removed (OnDisable, then OnDestroy), the new objects join the scene
// (Awake, OnEnable), every component is told OnSceneLoaded(buildIndex), and the new objects start
// with the next frame's pending Starts. A later request replaces one still waiting.
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene load spread over frames. progress reaches 1 and isDone turns true on the frame of the
// switch; a refused load is done with the reason in error, progress where it stopped.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::string error;
    bool replaced = false; // a later load took its place before it finished (error says which)
};

class SceneManager : public Service {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // A bad index or name logs an error and changes nothing.
    void Load(int buildIndex);
    void Load(std::string_view name);
    // Reads and parses in the request's frame, stages objectsPerFrame objects per frame, then
    // switches in the frame after the last object is staged.
    std::shared_ptr<const AsyncOperation> LoadAsync(int buildIndex);
    std::shared_ptr<const AsyncOperation> LoadAsync(std::string_view name);
    int objectsPerFrame = 64;

    // The scene names of assets/build.json (read once; an unreadable list logs an error and is empty).
    const std::vector<std::string>& buildList();
    int BuildIndexOf(std::string_view name); // -1 when not in the build list

    // The same through World::Current(), as game scripts call them.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);
    static int sceneCountInBuildSettings();
    static std::string SceneNameOf(int buildIndex); // "" when out of range
    static std::string GetActiveSceneName();
    static int GetActiveSceneBuildIndex();

private:
    struct Pending;
    bool Resolve(int buildIndex, std::string& name, std::string& error);
    bool Resolve(std::string_view name, int& buildIndex, std::string& error);
    void Queue(std::string name, int buildIndex, std::shared_ptr<AsyncOperation> op);
    std::shared_ptr<const AsyncOperation> Refused(const std::string& error);
    void OnSceneSwitch();
    void StepAsync();
    void Fail(Pending& p, const std::string& error);
    bool Begin(Pending& p);
    void Switch(Pending& p);
    void ReadBuildList();

    World& world_;
    int hook_ = 0;
    bool buildListRead_ = false;
    std::vector<std::string> buildList_;
    std::unique_ptr<Pending> pending_;
};

} // namespace engine
