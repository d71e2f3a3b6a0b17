#pragma once
// The scene file reader: builds the objects of a scene or template file (JSON object trees, see
// docs/scene-format.md) into staged hierarchies. Nothing joins the scene and no hook runs until the
// whole file has been read, so a refused file leaves the scene as it was. A refusal is one error
// naming the file, the object path, the component and the field:
//   scene "Level07" object "Elevators/E2" component "ElevatorMover" field "speed": expected a number, …

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;
class World;

enum class FileKind { Scene, Template };

// Reads one file, a few objects at a time so that a load can be spread over frames:
// Parse, then Build until built(), then Finish, then TakeRoots. Any step that returns false has set
// error() and discarded everything staged so far.
class SceneBuilder {
public:
    // kind and name label the errors: scene "Level07", template "Player".
    SceneBuilder(World& world, FileKind kind, std::string name);
    // Discards whatever was staged and not taken.
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    bool Parse(std::string_view text);
    // Stages up to maxObjects more objects (a template instance counts as one).
    bool Build(int maxObjects);
    bool built() const;
    // Fraction of the file's objects staged so far, 0–1.
    float progress() const;
    // Resolves the "@id" references once every object is staged.
    bool Finish();
    // Parse, Build and Finish in one go.
    bool Run(std::string_view text);

    const std::string& error() const;
    // The staged roots in file order, once Finish succeeded (a template has one). The caller
    // commits or discards them.
    std::vector<Object*> TakeRoots();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Reads a scene file's text and commits its objects to the live scene (Awake and OnEnable run).
// On a refusal returns false, logs the error with Log::Error, and leaves the scene untouched.
bool LoadSceneText(World& world, std::string_view sceneName, std::string_view text,
                   std::string* error = nullptr, std::vector<Object*>* roots = nullptr);

// Commits staged roots to the scene in order (their Awake and OnEnable run), skipping any that an
// earlier root's Awake removed.
void CommitRoots(World& world, const std::vector<Object*>& roots);

// Layer names in files ("layer": "Ground"): whoever knows the names installs the lookup, which
// returns -1 for an unknown name. Without one only numbers 0–31 are accepted.
void SetLayerNameLookup(std::function<int(std::string_view)> lookup);

// A check a module makes of every component in a file once the whole file is read (references
// resolved, every object placed as it will be in the scene): what is wrong with the component, or
// "". A problem refuses the file with the usual error naming the object and the component. The
// physics module registers one for colliders Box2D cannot hold.
using ComponentCheck = std::string (*)(const Component&);
void AddComponentCheck(ComponentCheck check);

// A scene, template or text name that is safe to turn into a path under the assets folder:
// not empty, not absolute, no ".." part.
bool IsValidAssetName(std::string_view name);

} // namespace engine
