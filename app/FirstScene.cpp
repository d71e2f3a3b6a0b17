/*
 * Loads the scene asked for by name, or else by build index, with 0 when neither was given.
 */
#include "Runs.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace app {

bool LoadFirstScene(engine::World& world, const Options& o) {
    auto& scenes = world.GetService<engine::SceneManager>();
    if (!o.scene.empty())
        scenes.Load(o.scene);
    else
        scenes.Load(o.level.value_or(0));
    world.SwitchScenesNow();
    // Success is read from the world itself, so this test must stay below the switch.
    bool loaded =
        !o.scene.empty() ? world.sceneName == o.scene : world.sceneBuildIndex == o.level.value_or(0);
    if (!loaded) engine::Log::Info("brimble: the first scene could not be loaded");
    return loaded;
}

} // namespace app
