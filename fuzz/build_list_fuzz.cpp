// Feeds bytes as the build list (build.json) of an assets folder that holds the scenes "MainMenu"
// and "Level01": the engine's scene manager reads it, names and indexes every entry and loads the
// last one and one by name; the game's level count is taken from it. Every input is read or
// refused with an error line, never a crash.
#include "ScratchAssets.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/save/Data.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The scenes every list may name; any other name is a scene that does not exist.
const fuzzing::ScratchAssets& Folder() {
    static const fuzzing::ScratchAssets folder("brimble-build-list-fuzz");
    static const bool scenes = [] {
        for (const char* name : {"MainMenu", "Level01"})
            folder.Write(std::string("scenes/") + name + ".json", R"({"objects": [{"name": "Marker"}]})");
        return true;
    }();
    (void)scenes;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzing::ScratchAssets& folder = Folder();
    folder.Write("build.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::World world; // a fresh scene manager reads the list again
    auto& scenes = world.GetService<engine::SceneManager>();
    int count = engine::SceneManager::sceneCountInBuildSettings();
    for (int index = -1; index <= count; ++index)
        scenes.BuildIndexOf(engine::SceneManager::SceneNameOf(index));
    (void)game::Data::MaxLevels();
    if (count > 0) {
        scenes.Load(count - 1);
        world.SwitchScenesNow();
    }
    scenes.Load("Level01");
    world.Step(1.0f / 60);
    return 0;
}
